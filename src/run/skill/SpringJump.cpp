/*
 * Throws the monster forward while tweens stretch and lift its body and scale its shadow. Start
 * saves the poses and builds both sequences, Process moves the monster over the map each step, and
 * the body sequence ends by calling Landing. Landing and ForceStop both leave through StopAll,
 * which kills the tweens, restores the saved poses and marks the effect over.
 */
#include "run/skill/SpringJump.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "run/BattleCtrl.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/IRunEffects.h"
#include "run/Monster.h"
#include "run/RunAudio.h"
#include "table/TableGene.h"

// The landing callback captures this, so the sequence must not outlive the object.
SpringJump::~SpringJump() {
    _bodyAni.Kill();
    _shaddowAni.Kill();
}

void SpringJump::InitConfig(const TableGene* skillCfg) { SkillEffectBase::InitConfig(skillCfg); }

void SpringJump::Start() {
    SkillEffectBase::Start();
    // Spreads the jump distance over crouch, climb and fall: 300 over 1.5 seconds in all would
    // give 200. Process adds a share of the running speed on top.
    speed =
        City::SKILL_JUMP_DISTANCE / (City::SKILL_JUMP_UP_TIME + City::SKILL_JUMP_DOWN_TIME + City::SKILL_BEFORE_TIME);
    _run = RunRefs::Take();
    Monster& monster = *_run.monster;
    _body = monster._body;
    _shaddow = monster._shaddow ? monster._shaddow->gameObject() : nullptr;
    if (_body) {
        // Saved before any tween runs, so that StopAll can restore the pose from any point of the
        // jump.
        _bodyPreScale = _body->localScale();
        _bodyPrePos = _body->localPosition();
    }
    if (_shaddow) {
        _shaddowPreScale = _shaddow->localScale();
        _shaddowPrePos = _shaddow->localPosition();
    }
    monster.StopAnimation();
    RunAudio::Play(City::MUSIC_TRAP_SPRINGJUMP);
    _run.map->Vibrate();
    StartBodyAnimation();
    StartShadowAnimation();
}

void SpringJump::StartBodyAnimation() {
    const Vector3 s = _bodyPreScale;
    const Vector3 up{_run.monster->GetFactScaleX(s.x * City::SKILL_JUMP_BODY_SCALE), s.y * City::SKILL_JUMP_BODY_SCALE,
                     s.z};
    _bodyAni.Kill();
    _bodyAni = Tweens::NewSequence();
    _bodyAni.Append(Tweens::ScaleY(_body, s.y * City::SKILL_BEFORE_SCALE, City::SKILL_BEFORE_TIME));
    _bodyAni.Append(Tweens::Scale(_body, up, City::SKILL_JUMP_UP_TIME).SetEase(Ease::OutQuint));
    // Joined, so the body rises while it grows; appended, the rise would begin only after the
    // growth.
    _bodyAni.Join(Tweens::MoveY(_body, City::SKILL_JUMP_HEIGHT, City::SKILL_JUMP_UP_TIME).SetEase(Ease::OutQuint));
    _bodyAni.Append(Tweens::ScaleY(_body, s.y * City::SKILL_Y_SCALE, City::SKILL_Y_TIME));
    _bodyAni.Append(Tweens::Scale(_body, s, City::SKILL_JUMP_DOWN_TIME).SetEase(Ease::InQuint));
    _bodyAni.Join(Tweens::MoveY(_body, 0, City::SKILL_JUMP_DOWN_TIME).SetEase(Ease::InQuint));
    _bodyAni.Append(Tweens::ScaleY(_body, s.y * City::SKILL_FINALLY_SCALE, City::SKILL_FINALLY_TIME));
    _bodyAni.Append(Tweens::ScaleY(_body, s.y, 0.05f));
    _bodyAni.AppendCallback([this] { Landing(); });
}

void SpringJump::StartShadowAnimation() {
    const Vector3 s = _shaddowPreScale;
    const float k = City::SKILL_JUMP_SHADDOW_SCALE;
    _shaddowAni.Kill();
    _shaddowAni = Tweens::NewSequence();
    _shaddowAni.Append(
        Tweens::Scale(_shaddow, {s.x * k, s.y * k, s.z}, City::SKILL_JUMP_UP_TIME).SetEase(Ease::OutQuint));
    _shaddowAni.Append(Tweens::Scale(_shaddow, s, City::SKILL_JUMP_DOWN_TIME).SetEase(Ease::InQuint));
}

void SpringJump::Process() {
    if (_isOver) return;
    _run.map->MoveMonster(_run.ctrl->_curSpeed * City::SKILL_JUMP_RATE + speed, 0, false);
}

void SpringJump::Landing() {
    if (_isOver) return;
    Monster& monster = *_run.monster;
    // An entry made from a trap row has no gene, and the monster then lands without shockwave or
    // area damage.
    if (_skillConfig) {
        IRunEffects::Current().PlayShock(monster.gameObject()->position(), 0.75f, _skillConfig->effect);
        // Twice the value is added to each side length: an area of 2 with value 1 becomes 4.
        _run.map->CalcAreaDamage(monster.Position(), monster._areaX + 2 * _skillConfig->value,
                                 monster._areaY + 2 * _skillConfig->value);
    }
    // The pose is put back before the monster starts running again, and _isOver is set so that
    // Process stops adding flight speed.
    StopAll();
    monster.StartToRun(monster.Direction());
}

bool SpringJump::ForceStop() {
    StopAll();
    return true;
}

void SpringJump::StopAll() {
    // Before Start the saved poses are unset or belong to an earlier jump, so they must not be
    // applied.
    if (!_started) return;
    _bodyAni.Kill();
    _shaddowAni.Kill();
    if (_body) {
        _body->SetLocalPosition(_bodyPrePos);
        _body->SetLocalScale(_bodyPreScale);
    }
    if (_shaddow) {
        _shaddow->SetLocalPosition(_shaddowPrePos);
        _shaddow->SetLocalScale(_shaddowPreScale);
    }
    AllOver();
}
