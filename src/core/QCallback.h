/*
 * Pairs a callable with an identity, since std::function objects cannot be compared with each
 * other. QBind builds the identity from object, method type and method bytes, while the converting
 * constructor draws a fresh number that copies keep. Equality looks at the identity alone and
 * never at the callable.
 */
#pragma once
// A comparable handler: QBind(obj, &Class::Method) equals every other binding of the same member
// function to the same object, so a listener can take out exactly what it put in. Any other
// callable (a lambda) is equal only to itself and its copies.

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

class QCallbackIdentity {
public:
    static QCallbackIdentity Unique();
    template <class M>
    static QCallbackIdentity Member(const void* object, M method) {
        static_assert(sizeof(M) <= sizeof(_method), "member pointer too large");
        QCallbackIdentity id;
        id._object = object;
        id._type = &typeid(M);
        // Member pointers have no common type to store, so their bytes are kept. Bytes beyond a
        // smaller pointer stay zero and compare equal.
        std::memcpy(id._method.data(), &method, sizeof(M));
        return id;
    }
    friend bool operator==(const QCallbackIdentity& a, const QCallbackIdentity& b) {
        if (a._unique != b._unique) return false;
        // Equal non-zero numbers settle the matter; only identities with number 0 go on to the
        // member comparison.
        if (a._unique != 0) return true;
        // The null tests come before the dereferences, and they make a default-constructed
        // identity equal to nothing.
        return a._object == b._object && a._type && b._type && *a._type == *b._type && a._method == b._method;
    }

private:
    std::uint64_t _unique = 0;
    const void* _object = nullptr;
    const std::type_info* _type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> _method{};
};

template <class... Args>
class QCallback {
public:
    QCallback() = default;
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, QCallback> && std::is_invocable_v<F&, Args...>) QCallback(F&& f)
        : _fn(std::forward<F>(f)), _identity(QCallbackIdentity::Unique()) {}
    // The caller must supply an identity that matches fn, as nothing here checks the two against
    // each other.
    QCallback(QCallbackIdentity identity, std::function<void(Args...)> fn) : _fn(std::move(fn)), _identity(identity) {}

    // Calling an empty callback throws std::bad_function_call, so test it with operator bool
    // first.
    void operator()(Args... args) const { _fn(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    friend bool operator==(const QCallback& a, const QCallback& b) { return a._identity == b._identity; }

private:
    std::function<void(Args...)> _fn;
    QCallbackIdentity _identity;
};

template <class C, class O, class... Args>
requires std::derived_from<O, C> QCallback<Args...> QBind(O* object, void (C::*method)(Args...)) {
    // Converting to the method's class first gives the same address whichever derived type the
    // caller's pointer had. The pointer is not owned, so the object must outlive calls to the
    // callback.
    C* self = object;
    return {QCallbackIdentity::Member(self, method),
            [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); }};
}

// The same for const methods, whose different pointer type keeps them apart from non-const
// overloads.
template <class C, class O, class... Args>
requires std::derived_from<O, C> QCallback<Args...> QBind(const O* object, void (C::*method)(Args...) const) {
    const C* self = object;
    return {QCallbackIdentity::Member(self, method),
            [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); }};
}
