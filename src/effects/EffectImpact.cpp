/*
 * Plays one skeleton animation through and ends itself from the skeleton's completion callback.
 * Without a skeleton, Play ends the effect at once, so it can't stay marked as playing with
 * nothing to finish it.
 */
#include "effects/EffectImpact.h"

#include "effects/PooledSkeleton.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "run/City.h"

EffectImpact::EffectImpact(int id, GameObject* parent) : GameEffectBase(id, GameEffectType::IMPACT) {
    _skeleton = PooledSkeleton::Make(City::RES_SPINE_IMPACT, "animation" + std::to_string(id), parent,
                                     City::Z_MONSTER - 100, _obj);
    if (_skeleton)
        _skeleton->OnComplete([this](const std::string& name) {
            if (name != ANI_NAME) return;
            // Cleared here because the Reset that follows OnAnimationOver finds the effect idle
            // and returns before its own ClearTracks.
            _skeleton->ClearTracks();
            OnAnimationOver();
        });
}

void EffectImpact::Play() {
    _isPlaying = true;
    _obj->SetActive(true);
    if (!_skeleton) {
        OnAnimationOver();
        return;
    }
    _skeleton->SetToSetupPose();
    _skeleton->SetAnimation(0, ANI_NAME, false);
}

void EffectImpact::Reset() {
    if (!_isPlaying) return;
    _isPlaying = false;
    if (_skeleton) _skeleton->ClearTracks();
    _obj->SetActive(false);
}
