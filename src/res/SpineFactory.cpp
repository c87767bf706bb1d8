/*
 * Lends skeleton objects from one shared pool; both getters borrow from it, so whatever either
 * returns goes back through RecoveryToPool to be reused.
 */
#include "res/SpineFactory.h"

#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

GameObject* SpineFactory::GetSpineObject(const std::string& name, GameObject* parent) {
    return _spineObjs.Get(name, parent);
}

SkeletonAnimation* SpineFactory::GetSpineAnimation(const std::string& name, GameObject* parent) {
    GameObject* obj = _spineObjs.Get(name, parent);
    return obj ? obj->GetComponent<SkeletonAnimation>() : nullptr;
}

void SpineFactory::RecoveryToPool(GameObject* spineObj) { _spineObjs.Recover(spineObj); }
