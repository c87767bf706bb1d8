/*
 * Hands out flip-book objects from per-name stacks and takes them back, with _idleIds recording
 * which ones are currently pooled.
 */
#include "res/FrameAnimateFactory.h"

#include "res/FrameAnimature.h"

FrameAnimature* FrameAnimateFactory::GetFrameAnimate(const std::string& path, const std::string& name, int num,
                                                     GameObject* parent) {
    GameObject* obj = nullptr;
    if (auto it = _cache.find(name); it != _cache.end()) {
        // Objects destroyed while pooled are skipped.
        while (!obj && !it->second.empty()) {
            obj = it->second.back().Get();
            it->second.pop_back();
        }
    }
    FrameAnimature* anim = nullptr;
    if (obj) {
        // No longer idle, so the object can be given back again later.
        _idleIds.erase(obj->id());
        anim = obj->GetComponent<FrameAnimature>();
    } else {
        obj = GameObject::Create(name, parent);
        anim = obj->AddComponent<FrameAnimature>();
        // Only a new object loads pictures; a pooled one keeps those it has, so a name should
        // always go with the same path and num.
        anim->InitFrameData(path, num);
    }
    if (parent) obj->SetParent(parent);
    obj->SetActive(true);
    return anim;
}

void FrameAnimateFactory::RecoveryToPool(GameObject* obj) {
    if (!obj || obj->destroyed() || _idleIds.contains(obj->id())) return;
    if (!obj->GetComponent<FrameAnimature>()) {
        GameObject::Destroy(obj);
        return;
    }
    obj->SetActive(false);
    _cache[obj->name()].push_back(GameObjectRef(obj));
    _idleIds.insert(obj->id());
}
