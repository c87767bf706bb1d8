/*
 * Keeps the scene's object tree: each parent owns its children, and a move between parents
 * releases the object from one list and adopts it into another. World matrices are cached and
 * rebuilt on demand, while activity is pushed down the tree as soon as it changes. Creation,
 * immediate destruction and the burial of removed components go through the scene. Cloning first
 * builds the whole copy and only then wakes it.
 */
#include "engine/GameObject.h"

#include "engine/Behaviour.h"
#include "engine/EngineLog.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <algorithm>
#include <typeinfo>

namespace {
Routine DestroyAfter(GameObjectRef target, float seconds) {
    co_await WaitSeconds{seconds};
    // The ref finds nothing if the object went first, even when a newer object took its memory.
    if (GameObject* obj = target.Get()) GameObject::Destroy(obj);
}
}  // namespace

GameObject::GameObject(std::string name, uint64_t id) : name_(std::move(name)), id_(id) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Scene::I().NewObject(std::move(name), parent);
}

// Null and already destroyed objects are ignored, so repeated calls do no harm. The delayed form
// holds only a GameObjectRef while it waits.
void GameObject::Destroy(GameObject* obj, float delaySeconds) {
    if (!obj || obj->destroyed_) return;
    if (delaySeconds > 0) Routines::Start(DestroyAfter(GameObjectRef(obj), delaySeconds));
    else Scene::I().DestroyNow(obj);
}

// ---- Hierarchy ----

GameObject* GameObject::parent() const { return parent_ == Scene::I().root() ? nullptr : parent_; }

// A null or destroyed parent means the scene root. An object without a parent, such as the root
// itself, cannot be moved.
void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (destroyed_ || !parent_) return;
    GameObject* target = parent && !parent->destroyed_ ? parent : Scene::I().root();
    // Only an object with children can be above another (pooled leaves move often).
    for (const GameObject* p = target; p && (p == this || !children_.empty()); p = p->parent_)
        if (p == this) {
            EngineLog::Error("SetParent would make '" + name_ + "' its own ancestor; ignored");
            return;
        }
    if (target == parent_) return;
    if (!keepWorldPosition) {
        target->AdoptChild(ReleaseFromParent());
        return;
    }
    // Read before the release, while the old parent still counts, and set again under the new one.
    // Only the position is kept; rotation and scale stay as local values. With plain parents, an
    // object at world x 5 moved under one at x 10 gets local x -5.
    Vector3 world = position();
    target->AdoptChild(ReleaseFromParent());
    SetPosition(world);
}

// Takes one name per pass: "a/b" finds child "a", then looks for "b" below it. The first of
// several children with the same name wins. An empty path leaves the walk at this object, which is
// reported as nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children())
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    // A parent that children only pass through (a pool's cache) is never looked at, so its holes
    // are closed here once they are half the list: the list stays within twice its live children.
    if (childHoles_ > 0 && childHoles_ * 2 >= children_.size()) CloseChildHoles();
    GameObject* raw = child.get();
    raw->parent_ = this;
    // The index is the slot the child is about to take, with holes counted, so it must be read
    // before the push.
    raw->indexInParent_ = children_.size();
    children_.push_back(std::move(child));
    raw->MarkWorldDirty();
    raw->RefreshActiveInHierarchy();
}

// Needs a parent. The last child is popped; any other leaves a null slot, so the siblings' indices
// stay right. Releasing the first of three gives one hole and a list still three long. The caller
// receives the ownership and must hand it on.
std::unique_ptr<GameObject> GameObject::ReleaseFromParent() {
    auto& siblings = parent_->children_;
    std::unique_ptr<GameObject> self = std::move(siblings[indexInParent_]);
    if (indexInParent_ + 1 == siblings.size()) siblings.pop_back();
    else ++parent_->childHoles_;
    parent_ = nullptr;
    return self;
}

// Const because reading the children triggers it. Closing moves later children down, so their
// stored indices are rewritten; ReleaseFromParent relies on them.
void GameObject::CloseChildHoles() const {
    std::erase(children_, nullptr);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
    childHoles_ = 0;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& c : children()) c->CollectSubtree(out);
}

// ---- Transform ----

const Matrix2D& GameObject::localMatrix() const {
    if (localDirty_) {
        local_ = Matrix2D::TRS(position_, rotation_, scale_);
        localDirty_ = false;
    }
    return local_;
}

const Matrix2D& GameObject::localToWorldMatrix() const {
    if (worldDirty_) {
        // Asking the parent first refreshes everything above, so an object with a fresh matrix has
        // only fresh ancestors. MarkWorldDirty's early stop depends on that.
        world_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
        worldDirty_ = false;
    }
    return world_;
}

// Walks the raw list and skips holes instead of closing them, so marking never reorders the
// children.
void GameObject::MarkWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& c : children_)
        if (c) c->MarkWorldDirty();
}

Vector3 GameObject::LocalToWorld(Vector3 point) const { return localToWorldMatrix().Apply(point); }

// Where this object or one above it has scale 0, the inverse is all zeros and every point comes
// back as the origin.
Vector3 GameObject::WorldToLocal(Vector3 point) const { return localToWorldMatrix().Inverse().Apply(point); }

void GameObject::SetPosition(Vector3 world) { SetLocalPosition(parent_ ? parent_->WorldToLocal(world) : world); }

// ---- Activity and layer ----

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    RefreshActiveInHierarchy();
}

// A subtree whose top keeps its state keeps it throughout, so only the part that changes is walked.
void GameObject::RefreshActiveInHierarchy() {
    // Reads the parent's stored state, so a parent must be updated before its children, as the
    // recursion below does.
    const bool now = active_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        Scene::I().NoteMayStart();
        activeSince_ = Scene::I().updateFrame();
    }
    for (auto& c : children()) c->RefreshActiveInHierarchy();
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& c : children()) c->SetLayerRecursively(layer);
}

// ---- Components ----

void GameObject::Attach(std::unique_ptr<Component> c, bool awake) {
    // The owner is set before registration and Awake, so both can reach the object. Cloning passes
    // awake as false, because its Awake calls wait for the complete tree.
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) Scene::I().RegisterBehaviour(b);
    if (awake) raw->Awake();
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    // The pointer is only compared until it is found in this object's list, so null or another
    // object's component is ignored without being read.
    if (!component || it == components_.end() || component->destroyed_) return;
    // Marked before OnDestroy runs, so GetComponent no longer returns it and a nested removal of
    // the same component stops at the check above.
    component->destroyed_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        Scene::I().UnregisterBehaviour(b);
        Routines::StopAll(b);
    }
    component->OnDestroy();
    // Find again: OnDestroy may have added components.
    it = std::find_if(components_.begin(), components_.end(),
                      [component](const auto& c) { return c.get() == component; });
    // Ownership moves to the scene first; the erase then drops only the emptied slot.
    Scene::I().Bury(std::move(*it));
    components_.erase(it);
}

// ---- Cloning ----

GameObject* GameObject::Clone(GameObject* parent) const {
    // Awake runs after the full copy exists, so a component can look up copied siblings and
    // children from it.
    if (destroyed_) return nullptr;
    GameObject* copy = CloneTree(parent);
    copy->AwakeSubtree();
    return copy;
}

GameObject* GameObject::CloneTree(GameObject* parent) const {
    GameObject* copy = Create(name_, parent);
    copy->position_ = position_;
    copy->scale_ = scale_;
    copy->rotation_ = rotation_;
    // The three fields were written directly, so one call marks the matrices stale for all of
    // them.
    copy->LocalChanged();
    copy->layer_ = layer_;
    copy->SetActive(active_);
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto cc = c->Clone()) copy->Attach(std::move(cc), false);
        else {
            // Through a reference to a polymorphic type, typeid names the component's actual
            // class, not Component.
            const Component& uncopied = *c;
            EngineLog::Warning("cloning '" + name_ + "': component " + typeid(uncopied).name() +
                               " cannot be copied; left out");
        }
    }
    for (const auto& child : children())
        if (!child->destroyed_) child->CloneTree(copy);
    return copy;
}

void GameObject::AwakeSubtree() {
    // Awake may add components or children; those are awake already, so only the copied ones run.
    const size_t components = components_.size(), childCount = children().size();
    // Indexed rather than iterated, since a component added by Awake may move the vector's
    // storage.
    for (size_t i = 0; i < components; ++i) components_[i]->Awake();
    for (size_t i = 0; i < childCount; ++i) children()[i]->AwakeSubtree();
}

// Id 0 marks an empty ref. The stored pointer is not dereferenced, since its memory may already
// belong to a newer object; the scene's answer for slot and id decides.
GameObject* GameObjectRef::Get() const { return id_ != 0 && Scene::I().IsLiveAt(slot_, id_) ? obj_ : nullptr; }
