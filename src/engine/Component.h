// Something attached to a scene object: a behaviour, a sprite renderer, a skeleton.
#pragma once

#include <memory>

class GameObject;

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    bool destroyed() const { return destroyed_; }

    // A copy for a cloned object template; components that cannot be copied return nullptr and are
    // left out of the clone (with a warning). Derive from Cloneable<T> to get this for free.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Right after the component is added to an object (for clones: once the whole copy is built).
    virtual void Awake() {}
    // The component or its object is being destroyed; the memory lives until the end of the frame.
    virtual void OnDestroy() {}

protected:
    Component() = default;
    // A copy belongs to no object until it is attached.
    Component(const Component&) {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool destroyed_ = false;
};

// class Foo : public Cloneable<Foo, Behaviour> { ... };  copies Foo with its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
