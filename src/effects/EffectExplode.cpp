/*
 * Plays a one-shot skeleton animation whose size, offset and angle are rolled anew at each Play.
 * The skeleton's completion callback ends the effect, or Play itself does when there is no
 * skeleton. PlayUnseen makes the same roll and drops it, so both paths use up the same random
 * draws.
 */
#include "effects/EffectExplode.h"

#include "core/Util.h"
#include "effects/PooledSkeleton.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "run/City.h"

EffectExplode::EffectExplode(int id, GameObject* parent) : GameEffectBase(id, GameEffectType::EXPLODE) {
    _skeleton = PooledSkeleton::Make(City::RES_EFFECT_EXPLODE, "explode" + std::to_string(id), parent,
                                     City::Z_MONSTER - 100, _obj);
    if (_skeleton)
        _skeleton->OnComplete([this](const std::string& name) {
            if (name != ANI_NAME) return;
            _skeleton->ClearTracks();
            OnAnimationOver();
        });
}

// The order of the draws is part of the result: moving one changes what the others get from the
// same generator state. The offsets start at 0.1 - 0.5 = -0.4 and end near 0.5.
EffectExplode::Look EffectExplode::RollLook() {
    Look l;
    l.scale = Util::RandomFloat(0.2f, 0.5f, 2);
    l.dx = Util::RandomFloat(0.1f, 1.0f, 2) - 0.5f;
    l.dy = Util::RandomFloat(0.1f, 1.0f, 2) - 0.5f;
    l.degrees = static_cast<float>(Util::RandomInt(1, 360));
    return l;
}

void EffectExplode::Play() {
    _isPlaying = true;
    _obj->SetActive(true);
    const Look look = RollLook();
    const Vector3 s = _obj->localScale();
    _obj->SetLocalScale({look.scale, look.scale, s.z});
    _obj->SetLocalPosition(_obj->localPosition() + Vector3{look.dx, look.dy, 0});
    _obj->SetLocalRotation(look.degrees);
    if (!_skeleton) {
        OnAnimationOver();  // no art: nothing to wait for
        return;
    }
    _skeleton->SetToSetupPose();
    _skeleton->SetAnimation(0, ANI_NAME, false);
}

void EffectExplode::Reset() {
    if (!_isPlaying) return;
    _isPlaying = false;
    if (_skeleton) _skeleton->ClearTracks();
    _obj->SetActive(false);
}
