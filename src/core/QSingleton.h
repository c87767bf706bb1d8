#pragma once
// A plain single instance, created on first access through I(); T's Init runs once, right after
// construction. The instance lives until the program ends (it is never destroyed, so late users
// during shutdown still find it). Creation is thread-safe: C++ guarantees a function-local static
// is initialised once, and a throwing constructor or Init leaves it unset for the next caller.
//
//   class ClientData : public QSingleton<ClientData> {
//       friend class QSingleton<ClientData>;   // when the constructor is private
//   protected:
//       void Init() override;
//   };

template <class T>
class QSingleton {
public:
    static T& I() {
        static T* instance = Create();
        return *instance;
    }

    QSingleton(const QSingleton&) = delete;
    QSingleton& operator=(const QSingleton&) = delete;

protected:
    QSingleton() = default;
    virtual ~QSingleton() = default;
    virtual void Init() {}

private:
    static T* Create() {
        T* created = new T();
        try {
            static_cast<QSingleton<T>*>(created)->Init();
        } catch (...) {
            delete created;
            throw;
        }
        return created;
    }
};
