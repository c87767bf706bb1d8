#pragma once
// A single instance that is a behaviour on its own scene object, so it gets the frame and
// lifetime calls and can run routines. I() finds an active one in the scene, or makes an object
// named after the full type name with the behaviour on it. A second copy placed in the scene
// destroys its own object when it wakes.
//
//   class AudioMgr : public QMonoSingleton<AudioMgr> { ... };   // public default constructor
//
// A derived class that overrides Awake or OnDestroy calls the base version.

#include "core/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

template <class T>
class QMonoSingleton : public Behaviour {
public:
    static T& I() {
        if (_Instance) return *_Instance;
        _Instance = FindActive(Scene::I().root());
        if (_Instance) return *_Instance;
        GameObject* obj = GameObject::Create(FullTypeName<T>());
        T* created = obj->AddComponent<T>();
        if (!_Instance) _Instance = created;
        return *_Instance;
    }
    static bool HasInstance() { return _Instance != nullptr; }

    void Awake() override {
        if (_Instance && _Instance != this) {
            GameObject::Destroy(gameObject());
            return;
        }
        _Instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (_Instance == this) _Instance = nullptr;
    }

private:
    static T* FindActive(GameObject* obj) {
        if (!obj || !obj->activeInHierarchy()) return nullptr;
        if (T* found = obj->GetComponent<T>()) return found;
        for (std::size_t i = 0; i < obj->childCount(); ++i)
            if (T* found = FindActive(obj->GetChild(i))) return found;
        return nullptr;
    }

    static inline T* _Instance = nullptr;
};
