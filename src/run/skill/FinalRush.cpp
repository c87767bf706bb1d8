/*
 * Plays a leap that brings the monster to x 0 at the camera's height and slams it down, damaging
 * the area around it. Start saves the scale and position of body and shadow, then builds two tween
 * sequences that drive everything without a Process step. The body's sequence triggers the
 * explosion and damage on landing and calls StopAll at its end. StopAll also serves an early stop,
 * so it puts back whatever the tweens had changed so far.
 */
#include "run/skill/FinalRush.h"

#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "res/SpineFactory.h"
#include "run/CameraShake.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/Monster.h"
#include "table/TableGene.h"

namespace {
Vector3 Scaled(Vector3 v, float x, float y) { return {v.x * x, v.y * y, v.z}; }
}  // namespace

// The body sequence's callbacks hold this object, so the sequences must not outlive it.
FinalRush::~FinalRush() {
    _bodyAni.Kill();
    _shaddowAni.Kill();
}

void FinalRush::InitConfig(const TableGene* skillCfg) { SkillEffectBase::InitConfig(skillCfg); }

void FinalRush::Start() {
    SkillEffectBase::Start();
    _run = RunRefs::Take();
    Monster& monster = *_run.monster;
    _body = monster._body;
    _shaddow = monster._shaddow ? monster._shaddow->gameObject() : nullptr;
    // Turns the monster towards x 0, where the leap takes it: at x -2 the direction is 1, at x 2
    // it is -1.
    monster.SetMonsterDirection(monster.Position().x < 0 ? 1 : -1);
    if (_body) {
        _bodyPreScale = _body->localScale();
        _bodyPrePos = _body->localPosition();
    }
    if (_shaddow) {
        _shadowPreScale = _shaddow->localScale();
        _shaddowPrePos = _shaddow->localPosition();
    }
    monster.StopAnimation();
    // The crater is made now but stays hidden until the landing; its own scale is kept as the base
    // for the explosion factor.
    objSp = Utils::NewSpriteObject(_run.map->gameObject(), CRATER, 1);
    _objSpScale = objSp->localScale();
    objSp->SetActive(false);
    StartBodyAnimation();
    StartShadowAnimation();
    monster.ChangeAnimation(Monster::ANIATION_ROLL, true);
}

void FinalRush::StartBodyAnimation() {
    const Monster& monster = *_run.monster;
    const Vector3 s = _bodyPreScale;
    const Vector3 leap{monster.GetFactScaleX(s.x * City::SKILL_FINAL_BODY_SCALE), s.y * City::SKILL_FINAL_BODY_SCALE,
                       s.z};
    _bodyAni.Kill();
    _bodyAni = Tweens::NewSequence();
    // Append starts a step after the previous one and Join runs alongside it. Growing, moving to
    // the centre and rising therefore share one time span, as do shrinking back and dropping.
    _bodyAni.Append(Tweens::ScaleY(_body, s.y * City::FINAL_BEFORE_SCALE, City::FINAL_BEFORE_TIME));
    _bodyAni.Append(Tweens::Scale(_body, leap, City::SKILL_FINAL_UP_TIME).SetEase(Ease::OutBack));
    _bodyAni.Join(
        Tweens::Move(monster.gameObject(), {0, _run.CameraY(), 0}, City::SKILL_FINAL_UP_TIME).SetEase(Ease::OutBack));
    _bodyAni.Join(Tweens::MoveY(_body, City::SKILL_FINAL_HEIGHT, City::SKILL_FINAL_UP_TIME).SetEase(Ease::OutBack));
    _bodyAni.Append(Tweens::ScaleY(_body, s.y * City::FINAL_Y_SCALE, City::FINAL_Y_TIME));
    _bodyAni.Append(Tweens::Scale(_body, s, City::SKILL_FINAL_DOWN_TIME).SetEase(Ease::InQuint));
    _bodyAni.Join(Tweens::MoveY(_body, 0, City::SKILL_FINAL_DOWN_TIME).SetEase(Ease::InQuint));
    // Placed after the drop, so the explosion and the damage fall on the moment of landing.
    _bodyAni.AppendCallback([this] {
        PlayAniBoom();
        CalcHarm();
    });
    _bodyAni.Append(Tweens::ScaleY(_body, s.y * City::FINAL_FINALLY_SCALE, City::FINAL_FINALLY_TIME));
    // Leaves the explosion on screen for a moment before StopAll removes it.
    _bodyAni.AppendInterval(0.6f);
    _bodyAni.AppendCallback([this] {
        if (!_isOver) StopAll();
    });
}

void FinalRush::StartShadowAnimation() {
    _shaddowAni.Kill();
    _shaddowAni = Tweens::NewSequence();
    _shaddowAni.Append(
        Tweens::Scale(_shaddow, Scaled(_shadowPreScale, City::SKILL_FINAL_SHADOW_SCALE, City::SKILL_FINAL_SHADOW_SCALE),
                      City::SKILL_FINAL_UP_TIME)
            .SetEase(Ease::InQuart));
    _shaddowAni.Append(Tweens::Scale(_shaddow, _shadowPreScale, City::SKILL_FINAL_DOWN_TIME).SetEase(Ease::InQuart));
}

// The explosion grows with the gene that plays this rush; a rush without one keeps the art's size.
float FinalRush::ExplosionFactor() const { return _skillConfig ? _skillConfig->effect : 1.0f; }

void FinalRush::PlayAniBoom() {
    const float factor = ExplosionFactor();
    const Vector3 centre{0, _run.CameraY(), 0};
    _spineBoom = SpineFactory::I().GetSpineAnimation(City::RES_SPINE_FINAL);
    if (_spineBoom) {
        GameObject* boom = _spineBoom->gameObject();
        if (_spineBoom->renderer()) _spineBoom->renderer()->sortingOrder = City::Z_MONSTER + 50;
        _spineBoom->SetAnimation(0, ANI_NAME, true);
        // The unscaled size is kept for StopAll. A factor of 1.5 turns a scale of 2 by 2 into 3 by
        // 3.
        _boomScale = boom->localScale();
        boom->SetLocalScale(Scaled(_boomScale, factor, factor));
        boom->SetLocalPosition(centre);
    }
    if (objSp) {
        objSp->SetLocalScale(Scaled(_objSpScale, factor, factor));
        objSp->SetLocalPosition(centre);
        objSp->SetActive(true);
    }
    _run.map->Vibrate();
    CameraShake::I().shakeCamera();
}

void FinalRush::CalcHarm() {
    // Without a gene there is no reach to work with, so the landing shows its explosion but does
    // no damage.
    if (!_skillConfig) return;
    const Monster& monster = *_run.monster;
    // The gene's value is added once for each side: an area 2 wide with a value of 3 becomes 8
    // wide.
    _run.map->CalcAreaDamage(monster.Position(), monster._areaX + 2 * _skillConfig->value,
                             monster._areaY + 2 * _skillConfig->value);
}

void FinalRush::StopAll() {
    if (!_started) return;
    if (_spineBoom) {
        // Reset before the skeleton goes back to the pool, or its next user would get it at the
        // explosion's size.
        _spineBoom->gameObject()->SetLocalScale(_boomScale);
        SpineFactory::I().RecoveryToPool(_spineBoom->gameObject());
        _spineBoom = nullptr;
    }
    // Killed before the values are restored, since a tween still running would overwrite them.
    // This may run from inside the body sequence's last callback, so Kill has to cope with being
    // called there.
    _bodyAni.Kill();
    _shaddowAni.Kill();
    if (_body) {
        _body->SetLocalPosition(_bodyPrePos);
        _body->SetLocalScale(_bodyPreScale);
    }
    if (_shaddow) {
        _shaddow->SetLocalPosition(_shaddowPrePos);
        _shaddow->SetLocalScale(_shadowPreScale);
    }
    if (objSp) GameObject::Destroy(objSp, 2);
    // Cleared at once, so a later StopAll cannot hand the same crater to Destroy again.
    objSp = nullptr;
    AllOver();
}
