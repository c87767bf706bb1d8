#pragma once
// The scene object of a pooled skeleton effect: a skeleton from the skeleton pool, or a bare
// object when the art cannot be loaded, so the pools keep their size either way.
#include <string>

class GameObject;
class SkeletonAnimation;

struct PooledSkeleton {
    // `obj` receives the effect's object; the skeleton is nullptr without art.
    static SkeletonAnimation* Make(const std::string& path, const std::string& name, GameObject* parent, int order,
                                   GameObject*& obj);
};
