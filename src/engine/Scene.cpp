#include "engine/Scene.h"

#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <algorithm>

// Never destroyed: at exit the objects' components would reach registries (renderers, cameras)
// that static destruction has already taken down. The process frees everything anyway.
Scene& Scene::I()
{
    static Scene* scene = new Scene;
    return *scene;
}

Scene::Scene() : root_(new GameObject("Scene", 0)) {}

// Objects go first, while the bookkeeping their destructors may consult still exists.
Scene::~Scene()
{
    root_.reset();
    graveyard_.clear();
    deadComponents_.clear();
}

GameObject* Scene::NewObject(std::string name, GameObject* parent)
{
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name), nextId_++));
    GameObject* raw = obj.get();
    alive_[raw->id_] = raw;
    GameObject* home = parent && !parent->destroyed_ ? parent : root_.get();
    home->AdoptChild(std::move(obj));
    return raw;
}

GameObject* Scene::Lookup(uint64_t id) const
{
    auto it = alive_.find(id);
    return it == alive_.end() ? nullptr : it->second;
}

void Scene::DestroyNow(GameObject* obj)
{
    if (!obj || obj->destroyed_ || obj == root_.get())
        return;
    // Mark the whole subtree first: OnDestroy code that touches a doomed relative sees it as gone.
    std::vector<GameObject*> doomed;
    obj->CollectSubtree(doomed);
    for (GameObject* o : doomed) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        alive_.erase(o->id_);
    }
    for (GameObject* o : doomed)
        for (auto& c : o->components_) {
            if (c->destroyed_)
                continue;
            c->destroyed_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                UnregisterBehaviour(b);
                Routines::StopAll(b);
            }
            c->OnDestroy();
        }
    Bury(obj->ReleaseFromParent());
}

void Scene::UnregisterBehaviour(Behaviour* b)
{
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) {
        *it = nullptr;
        behavioursHaveGaps_ = true;
    }
}

void Scene::Update()
{
    // Only the behaviours that existed when the frame began take part in it.
    const size_t count = behaviours_.size();
    auto runs = [](Behaviour* b) { return b && b->enabled_ && b->gameObject()->activeInHierarchy(); };
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (runs(b) && !b->started_) {
            b->started_ = true;
            b->Start();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (runs(b) && b->started_)
            b->Update();
    }
}

void Scene::FlushDestroyed()
{
    if (behavioursHaveGaps_) {
        std::erase(behaviours_, nullptr);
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

void Scene::Clear()
{
    while (root_->childCount() > 0)
        DestroyNow(root_->GetChild(root_->childCount() - 1));
    FlushDestroyed();
}
