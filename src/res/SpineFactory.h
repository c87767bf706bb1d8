#pragma once
// Skeleton objects for the run, the effects and the screens, pooled per skeleton resource name
// (last given back, first handed out; built from the resources only when the pool is empty).
#include <string>

#include "core/QSingleton.h"
#include "engine/skeleton/SkeletonPool.h"

class GameObject;
class SkeletonAnimation;

class SpineFactory : public QSingleton<SpineFactory> {
public:
    // An active skeleton object for `name` under `parent` (on its layer), or nullptr when the
    // skeleton cannot be loaded.
    GameObject* GetSpineObject(const std::string& name, GameObject* parent = nullptr);
    SkeletonAnimation* GetSpineAnimation(const std::string& name, GameObject* parent = nullptr);
    // Back to the pool, stopped and detached; an object without a skeleton is destroyed and one
    // given back twice is pooled once.
    void RecoveryToPool(GameObject* spineObj);

private:
    friend class QSingleton<SpineFactory>;
    SpineFactory() = default;

    SkeletonPool _spineObjs;
};
