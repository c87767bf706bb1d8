// Scene objects: a named tree with a 2D transform (plus depth), activity, layer and components.
//
// Objects are owned by the scene; game code holds plain GameObject* handles. Destroying an object
// takes it out of the scene at once, while its memory lives on until the end of the frame, so a
// pointer held during the frame never dangles. A handle kept across frames should be a
// GameObjectRef, which knows when its object is gone even if a new object took its memory.
#pragma once

#include "engine/Component.h"
#include "engine/Matrix2D.h"
#include "engine/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject {
public:
    // parent nullptr: a top-level object (a child of the scene root).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // delaySeconds 0: at once. Otherwise after that much scaled time; the delayed destroy hits
    // exactly this object, and nothing if it is already gone.
    static void Destroy(GameObject* obj, float delaySeconds = 0);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // A deep copy of this object, its children and their cloneable components (object templates).
    GameObject* Clone(GameObject* parent = nullptr) const;

    // ---- Identity ----
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t id() const { return id_; }  // never reused
    bool destroyed() const { return destroyed_; }

    // ---- Hierarchy ----
    GameObject* parent() const;  // nullptr for a top-level object
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    size_t childCount() const { return children().size(); }
    GameObject* GetChild(size_t index) const { return children()[index].get(); }
    // A direct child by name; "a/b" walks down several levels. nullptr when absent.
    GameObject* Find(std::string_view path) const;

    // ---- Transform (local to the parent; rotation about z in degrees, counter-clockwise) ----
    Vector3 localPosition() const { return position_; }
    void SetLocalPosition(Vector3 p) {
        position_ = p;
        LocalChanged();
    }
    Vector3 localScale() const { return scale_; }
    void SetLocalScale(Vector3 s) {
        scale_ = s;
        LocalChanged();
    }
    float localRotation() const { return rotation_; }
    void SetLocalRotation(float degrees) {
        rotation_ = degrees;
        LocalChanged();
    }
    Vector3 position() const { return LocalToWorld({}); }  // world position
    void SetPosition(Vector3 world);
    // A point in this object's own frame seen in the world, and back.
    Vector3 LocalToWorld(Vector3 point) const;
    Vector3 WorldToLocal(Vector3 point) const;
    const Matrix2D& localMatrix() const;
    const Matrix2D& localToWorldMatrix() const;

    // ---- Activity and layer ----
    void SetActive(bool active);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    // ---- Components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), true);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    void RemoveComponent() {
        RemoveComponent(GetComponent<T>());
    }
    void RemoveComponent(Component* component);
    size_t componentCount() const { return components_.size(); }

private:
    friend class Scene;
    friend class GameObjectRef;
    GameObject(std::string name, uint64_t id);

    void Attach(std::unique_ptr<Component> c, bool awake);
    void AdoptChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> ReleaseFromParent();
    void CollectSubtree(std::vector<GameObject*>& out);
    GameObject* CloneTree(GameObject* parent) const;
    void AwakeSubtree();
    void RefreshActiveInHierarchy();
    const std::vector<std::unique_ptr<GameObject>>& children() const {
        if (childHoles_ > 0) CloseChildHoles();
        return children_;
    }
    void CloseChildHoles() const;
    void LocalChanged() {
        localDirty_ = true;
        MarkWorldDirty();
    }
    void MarkWorldDirty();

    std::string name_;
    uint64_t id_ = 0;
    uint32_t slot_ = 0;  // in the scene's table of live ids, for GameObjectRef
    GameObject* parent_ = nullptr;
    // A child leaving its parent leaves a hole, closed the next time the children are looked at
    // or a child arrives into a half-empty list: emptying a parent one child at a time would
    // otherwise shift the rest down for each.
    mutable std::vector<std::unique_ptr<GameObject>> children_;
    mutable size_t childHoles_ = 0;
    size_t indexInParent_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 position_{};
    Vector3 scale_{1, 1, 1};
    float rotation_ = 0;
    // Renderers ask for every object's matrix each frame; most objects do not move.
    mutable Matrix2D local_;
    mutable bool localDirty_ = false;
    // Kept until this object or one above it moves. A stale object's subtree is stale throughout,
    // so marking stops at the first object already stale.
    mutable Matrix2D world_;
    mutable bool worldDirty_ = true;
    int layer_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    // Behaviours and renderers ask every frame; kept up to date by SetActive, parenting and Destroy.
    bool activeInHierarchy_ = true;
    uint64_t activeSince_ = 0;  // the scene's update frame when it last became active in the hierarchy
};

// A handle that outlives its object safely: Get() is nullptr once the object is destroyed.
class GameObjectRef {
public:
    GameObjectRef() = default;
    GameObjectRef(GameObject* obj) : obj_(obj), id_(obj ? obj->id_ : 0), slot_(obj ? obj->slot_ : 0) {}
    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    GameObject* obj_ = nullptr;
    uint64_t id_ = 0;
    uint32_t slot_ = 0;
};
