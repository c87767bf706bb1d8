#pragma once
// Skeleton objects kept for reuse, one stack per skeleton path: the object given back last is
// handed out first, and a skeleton is built from its files only when its stack is empty.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/GameObject.h"

class SkeletonAnimation;

class SkeletonPool {
public:
    // An active object showing the skeleton at `path` (named after it), under `parent` on the
    // parent's layer when one is given. nullptr when the skeleton cannot be loaded.
    GameObject* Get(const std::string& path, GameObject* parent);
    // Back to its path's stack: tracks cleared, time scale 1, scaled time, no completion handler,
    // playing enabled, no parent, at the origin, inactive. An object without a skeleton is
    // destroyed; an object that is already in the pool is left alone (it must not be handed out
    // twice).
    void Recover(GameObject* obj);

    size_t IdleCount(const std::string& path) const;
    void DestroyIdle();  // every pooled object, e.g. when the scene is cleared

private:
    GameObject* Create(const std::string& path, GameObject* parent);

    std::unordered_map<std::string, std::vector<GameObjectRef>> idle_;
    std::unordered_set<uint64_t> idleIds_;
};
