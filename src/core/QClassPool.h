#pragma once
// Pools of plain objects keyed by their class's full type name. Idle objects are reused last in,
// first out; an object given back twice is stored once.
//
//   auto bullet = QClassPool::GetFromPool<Bullet>();
//   QClassPool::RemoveToPool(bullet);

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/ClassPoolObj.h"

class QClassPool {
public:
    using CreateFunc = std::function<std::shared_ptr<ClassPoolObj>()>;

    // An idle object of `type`, or a new one from the creation function given when the pool was
    // first made; none when idle objects are gone and the pool has no creation function.
    static std::shared_ptr<ClassPoolObj> GetFromPool(const std::type_info& type, const CreateFunc& createFunc);
    template <class T>
    static std::shared_ptr<T> GetFromPool() {
        return std::static_pointer_cast<T>(GetFromPool(typeid(T), [] { return std::make_shared<T>(); }));
    }
    static void RemoveToPool(const std::shared_ptr<ClassPoolObj>& poolObj);
    static void ClearAll();  // drops every pool (tests)

private:
    QClassPool(CreateFunc func, std::string key) : _func(std::move(func)), _poolKey(std::move(key)) {}
    static std::unordered_map<std::string, QClassPool>& Pools();

    std::vector<std::shared_ptr<ClassPoolObj>> _useables;
    CreateFunc _func;
    std::string _poolKey;
};
