/*
 * Hands out skeleton objects by path and takes them back for reuse. Get pops an idle object that
 * still exists or has Create build one, and Recover resets an object and pushes it onto the stack
 * of its skeleton. Both update idleIds_ along with the stacks, because that set is how Recover
 * recognises an object given back twice.
 */
#include "engine/skeleton/SkeletonPool.h"

#include "engine/skeleton/SkeletonAnimation.h"

GameObject* SkeletonPool::Get(const std::string& path, GameObject* parent) {
    GameObject* obj = nullptr;
    if (auto it = idle_.find(path); it != idle_.end()) {
        // Objects destroyed while pooled (a cleared scene) are skipped.
        while (!obj && !it->second.empty()) {
            obj = it->second.back().Get();
            it->second.pop_back();
        }
    }
    if (obj) {
        // If the id stayed in the set, the next Recover would take this object for a pooled one
        // and ignore it.
        idleIds_.erase(obj->id());
        obj->SetParent(parent);
    } else {
        obj = Create(path, parent);
        if (!obj) return nullptr;
    }
    if (parent) obj->SetLayerRecursively(parent->layer());
    obj->SetActive(true);
    return obj;
}

GameObject* SkeletonPool::Create(const std::string& path, GameObject* parent) {
    GameObject* obj = GameObject::Create(path, parent);
    auto* anim = obj->AddComponent<SkeletonAnimation>();
    if (!anim->SetSkeleton(path)) {
        GameObject::Destroy(obj);
        return nullptr;
    }
    return obj;
}

void SkeletonPool::Recover(GameObject* obj) {
    if (!obj || obj->destroyed() || idleIds_.contains(obj->id())) return;
    auto* anim = obj->GetComponent<SkeletonAnimation>();
    if (!anim || !anim->hasSkeleton()) {
        GameObject::Destroy(obj);
        return;
    }
    anim->ClearTracks();
    anim->timeScale = 1.0f;
    anim->SetUnscaledTime(false);
    // The last user's handler would fire into an object that may be gone by the next use; a
    // skeleton frozen by its last user would never play again.
    anim->OnComplete(nullptr);
    anim->SetEnabled(true);
    obj->SetParent(nullptr);
    obj->SetLocalPosition({});
    obj->SetActive(false);
    // Filed under the skeleton it shows now, so an object whose user swapped the skeleton goes to
    // the matching stack.
    idle_[anim->skeletonPath()].push_back(GameObjectRef(obj));
    idleIds_.insert(obj->id());
}

// Counts stored references, including those whose object has been destroyed since, so Get may
// still have to build one.
size_t SkeletonPool::IdleCount(const std::string& path) const {
    auto it = idle_.find(path);
    return it == idle_.end() ? 0 : it->second.size();
}

void SkeletonPool::DestroyIdle() {
    for (auto& [path, objects] : idle_) {
        for (GameObjectRef& ref : objects) {
            if (GameObject* obj = ref.Get()) GameObject::Destroy(obj);
        }
    }
    idle_.clear();
    idleIds_.clear();
}
