/*
 * Slides two strips in from beyond the screen edges and out again. _step is the state its parts
 * share: 1 sliding in, 2 holding, 3 sliding out. The two sequences move the strips and report
 * their ends, while Process, to be called each frame, changes the tint's alpha. The strips hold at
 * the edges until Hide or Reset is called.
 */
#include "effects/EffectSpeed.h"

#include "effects/PooledSkeleton.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "run/BattleMgr.h"
#include "run/City.h"

#include <algorithm>

namespace {
constexpr float kHideTime = 0.75f;
constexpr float kOutside = 2.0f;  // how far beyond the screen edge the lines wait
}  // namespace

EffectSpeed::EffectSpeed(GameObject* parent) : GameEffectBase(0, GameEffectType::SPEED) {
    _obj = GameObject::Create("speedeffect", parent);
    const std::string paths[2] = {City::RES_EFFECT_SPEED_LEFT, City::RES_EFFECT_SPEED_RIGHT};
    const char* names[2] = {"left", "right"};
    for (int i = 0; i < 2; ++i) {
        _spine[i] = PooledSkeleton::Make(paths[i], names[i], _obj, City::Z_TOP + 100, _side[i]);
        _side[i]->SetLocalPosition({0, 0, 1});
    }
    // The tween ends are fixed with the width at construction: for a width of 10 the strips stop
    // at -5 and 5 and leave to -7 and 7.
    const float w = ViewWidth();
    _ani[0] = Tweens::NewSequence();
    _ani[0].Append(Tweens::Move(_side[0], {-w / 2, 0, 1}, ANI_TIME));
    _ani[0].Join(Tweens::Move(_side[1], {w / 2, 0, 1}, ANI_TIME));
    _ani[0].AppendCallback([this] { OnShowInEnd(); });
    _ani[1] = Tweens::NewSequence();
    _ani[1].Append(Tweens::Move(_side[0], {-kOutside - w / 2, 0, 1}, kHideTime));
    _ani[1].Join(Tweens::Move(_side[1], {w / 2 + kOutside, 0, 1}, kHideTime));
    _ani[1].AppendCallback([this] { OnHideEnd(); });
    for (Sequence& s : _ani) {
        s.SetAutoKill(false);
        s.Pause();
    }
}

EffectSpeed::~EffectSpeed() {
    for (Sequence& s : _ani) s.Kill();
}

float EffectSpeed::ViewWidth() const { return BattleMgr::I().GetCamera()._width; }

void EffectSpeed::Place(float offset) {
    const float w = ViewWidth();
    _side[0]->SetLocalPosition({-offset - w / 2, 0, 1});
    _side[1]->SetLocalPosition({w / 2 + offset, 0, 1});
}

void EffectSpeed::ApplyTint() {
    for (SkeletonAnimation* s : _spine)
        if (s && s->renderer()) s->renderer()->SetColor(tintColorProperty, _tintColor);
}

void EffectSpeed::Play() {
    _isPlaying = true;
    _obj->SetActive(true);
    _step = 1;
    _tintColor.a = 0;
    Place(kOutside);
    for (SkeletonAnimation* s : _spine) {
        if (!s) continue;
        s->SetToSetupPose();
        s->SetAnimation(0, ANI_NAME, true);
    }
    ApplyTint();
    _ani[0].Restart();
}

void EffectSpeed::OnShowInEnd() {
    if (_isPlaying) _step = 2;
}

void EffectSpeed::Hide() {
    if (!_isPlaying) return;
    // Hide may come in the middle of the fade-in; the fade-out starts from full alpha either way.
    _tintColor.a = 1;
    ApplyTint();
    // Both sequences move the same two objects, so the first must stop before the second runs;
    // stopped early, it also can't set _step to 2 any more.
    _ani[0].Pause();
    _ani[1].Restart();
    _step = 3;
}

void EffectSpeed::OnHideEnd() {
    if (!_isPlaying) return;
    _isPlaying = false;
    _obj->SetActive(false);
}

void EffectSpeed::Process() {
    if (!_isPlaying) return;
    if (_step == 1) {
        _tintColor.a = std::min(_tintColor.a + City::DELTA_TIME * FADE_SPEED, 1.0f);
        ApplyTint();
    } else if (_step == 3) {
        // At FADE_SPEED 2 the alpha is gone after half a second of DELTA_TIME steps, before the
        // 0.75 second slide ends.
        _tintColor.a = std::max(_tintColor.a - City::DELTA_TIME * FADE_SPEED, 0.0f);
        ApplyTint();
    } else if (_step == 2) {
        // Placed again in each call, so the strips follow the current view width.
        Place(0);
    }
}

void EffectSpeed::Reset() {
    if (!_isPlaying) return;
    _isPlaying = false;
    for (SkeletonAnimation* s : _spine)
        if (s) s->ClearTracks();
    for (Sequence& s : _ani) s.Pause();
    _obj->SetActive(false);
}
