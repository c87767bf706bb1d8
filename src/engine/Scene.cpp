#include "engine/Scene.h"

#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <algorithm>

// Never destroyed: at exit the objects' components would reach registries (renderers, cameras)
// that static destruction has already taken down. The process frees everything anyway.
Scene& Scene::I() {
    static Scene* scene = new Scene;
    return *scene;
}

Scene::Scene() : root_(new GameObject("Scene", 0)) {}

// Objects go first, while the bookkeeping their destructors may consult still exists.
Scene::~Scene() {
    root_.reset();
    graveyard_.clear();
    deadComponents_.clear();
}

GameObject* Scene::NewObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name), nextId_++));
    GameObject* raw = obj.get();
    alive_[raw->id_] = raw;
    if (freeSlots_.empty()) {
        raw->slot_ = uint32_t(slotIds_.size());
        slotIds_.push_back(raw->id_);
    } else {
        raw->slot_ = freeSlots_.back();
        freeSlots_.pop_back();
        slotIds_[raw->slot_] = raw->id_;
    }
    GameObject* home = parent && !parent->destroyed_ ? parent : root_.get();
    home->AdoptChild(std::move(obj));
    return raw;
}

GameObject* Scene::Lookup(uint64_t id) const {
    auto it = alive_.find(id);
    return it == alive_.end() ? nullptr : it->second;
}

void Scene::DestroyNow(GameObject* obj) {
    if (!obj || obj->destroyed_ || obj == root_.get()) return;
    // Mark the whole subtree first: OnDestroy code that touches a doomed relative sees it as gone.
    std::vector<GameObject*> doomed;
    obj->CollectSubtree(doomed);
    for (GameObject* o : doomed) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        alive_.erase(o->id_);
        slotIds_[o->slot_] = 0;
        freeSlots_.push_back(o->slot_);
    }
    for (GameObject* o : doomed)
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                UnregisterBehaviour(b);
                Routines::StopAll(b);
            }
            c->OnDestroy();
        }
    Bury(obj->ReleaseFromParent());
}

void Scene::RegisterBehaviour(Behaviour* b) {
    b->order_ = nextBehaviourOrder_++;
    unstarted_.push_back({b, b->order_});
    mayStart_ = true;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled && !enabled_) {
        Scene::I().NoteMayStart();
        enabledSince_ = Scene::I().updateFrame();
    }
    enabled_ = enabled;
}

namespace {
auto FindEntry(auto& list, uint64_t order) {
    return std::lower_bound(list.begin(), list.end(), order, [](const auto& e, uint64_t o) { return e.order < o; });
}
}  // namespace

void Scene::UnregisterBehaviour(Behaviour* b) {
    auto& list = b->started_ ? started_[size_t(b->lane_)] : unstarted_;
    auto it = FindEntry(list, b->order_);
    if (it != list.end() && it->behaviour == b) {
        it->behaviour = nullptr;
        behavioursHaveGaps_ = true;
    }
}

namespace {
bool Runs(const Behaviour* b) { return b->enabled() && b->gameObject()->activeInHierarchy(); }
}  // namespace

void Scene::Update() {
    StartNew();
    for (size_t lane = 0; lane < started_.size(); ++lane) UpdateLane(Lane(lane));
}

// Only the behaviours that existed when the frame began take part in it: new ones are appended
// to the unstarted, and nothing starts during the update passes.
void Scene::StartNew() {
    ++updateFrame_;
    const size_t unstarted = mayStart_ ? unstarted_.size() : 0;
    mayStart_ = false;
    for (size_t i = 0; i < unstarted; ++i) {
        Behaviour* b = unstarted_[i].behaviour;
        if (!b || !Runs(b)) continue;
        b->started_ = true;
        unstarted_[i].behaviour = nullptr;
        auto& lane = started_[size_t(b->lane_)];
        lane.insert(FindEntry(lane, b->order_), {b, b->order_});
        behavioursHaveGaps_ = true;
        b->Start();
    }
}

// A started behaviour enabled or activated since this frame's StartNew waits for the next frame,
// as a new one does.
void Scene::UpdateLane(Lane lane) {
    const auto& list = started_[size_t(lane)];
    const size_t started = list.size();
    for (size_t i = 0; i < started; ++i) {
        Behaviour* b = list[i].behaviour;
        if (!b || !Runs(b)) continue;
        if (b->enabledSince_ == updateFrame_ || b->gameObject()->activeSince_ == updateFrame_) continue;
        b->Update();
    }
}

void Scene::FlushDestroyed() {
    if (behavioursHaveGaps_) {
        auto gone = [](const BehaviourEntry& e) { return e.behaviour == nullptr; };
        std::erase_if(unstarted_, gone);
        for (auto& lane : started_) std::erase_if(lane, gone);
        behavioursHaveGaps_ = false;
    }
    // Freeing may run destructors that destroy more; keep going until nothing is left.
    while (!graveyard_.empty() || !deadComponents_.empty()) {
        auto objects = std::move(graveyard_);
        auto components = std::move(deadComponents_);
        graveyard_.clear();
        deadComponents_.clear();
    }
}

void Scene::Clear() {
    while (root_->childCount() > 0) DestroyNow(root_->GetChild(root_->childCount() - 1));
    FlushDestroyed();
}
