/*
 * Fetches a skeleton under `parent` and gives back two results: the skeleton as the return value,
 * its object through `obj`.
 */
#include "effects/PooledSkeleton.h"

#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"

SkeletonAnimation* PooledSkeleton::Make(const std::string& path, const std::string& name, GameObject* parent, int order,
                                        GameObject*& obj) {
    SkeletonAnimation* ani = SpineFactory::I().GetSpineAnimation(path, parent);
    obj = ani ? ani->gameObject() : GameObject::Create(name, parent);
    // Both branches end with the same name.
    obj->SetName(name);
    if (ani && ani->renderer()) ani->renderer()->sortingOrder = order;
    return ani;
}
