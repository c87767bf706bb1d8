/*
 * Slows the monster for a set time while a looping effect follows it. Start saves the body's angle
 * and takes the effect from the factory; each Process call moves the monster first and the effect
 * after it. Timing out and ForceStop both lead to StopAll, which returns the effect, restores the
 * angle and sets the monster running.
 */
#include "run/skill/BananaPeel.h"

#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"
#include "run/BattleCtrl.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/Monster.h"
#include "run/RunAudio.h"
#include "table/TableGene.h"

void BananaPeel::InitConfig(const TableGene* skillCfg) { SkillEffectBase::InitConfig(skillCfg); }

void BananaPeel::Start() {
    SkillEffectBase::Start();
    _canTickGameTime = false;
    _canChangeMonsterDir = true;
    _run = RunRefs::Take();
    Monster& monster = *_run.monster;
    _body = monster._body;
    _preAngle = _body ? _body->localRotation() : 0;
    _rotateTime = 0;
    _rotateAngle = 0;
    _spine = SpineFactory::I().GetSpineAnimation(City::RES_EFFECT_BANANA);
    if (_spine) {
        if (_spine->renderer()) _spine->renderer()->sortingOrder = City::Z_MONSTER + 2;
        _spine->SetAnimation(0, ANI_NAME, true);
        if (_body) _spine->gameObject()->SetLocalScale(_body->localScale());
        _spine->gameObject()->SetLocalPosition(monster.Position());
    }
    _run.map->Vibrate();
    RunAudio::Play(City::MUSIC_TRAP_BANANA);
}

float BananaPeel::SpeedShare() const {
    float s = City::SKILL_ROTATE_SLOWER;
    // A higher gene value weakens the slowdown: a value of 100 divides it by 2, so a slowdown of
    // 0.8 becomes 0.4 and the share kept rises from 0.2 to 0.6.
    if (_skillConfig) s /= _skillConfig->value / 100.0f + 1;
    return 1 - s;
}

void BananaPeel::Process() {
    if (_isOver) return;
    _canTickGameTime = true;
    _rotateTime += City::DELTA_TIME;
    _rotateAngle += City::SKILL_ROTATE_SEEPD;
    if (_rotateTime > City::SKILL_ROTATE_TIME) {
        End();
        return;
    }
    _run.map->MoveMonster(SpeedShare() * _run.ctrl->_curSpeed, -1, true);
    // A building broken on the way may have played another trap in the meantime.
    if (_isOver || !_spine) return;
    _spine->gameObject()->SetLocalPosition(_run.monster->Position());
}

void BananaPeel::End() {
    if (_isOver) return;
    StopAll();
    _run.monster->StartToRun(_run.monster->Direction());
}

bool BananaPeel::ForceStop() {
    StopAll();
    return true;
}

void BananaPeel::StopAll() {
    if (!_started) return;
    if (_spine) SpineFactory::I().RecoveryToPool(_spine->gameObject());
    // The skeleton is back in the pool, so the pointer is cleared; Process checks it after a move
    // that may have ended this effect.
    _spine = nullptr;
    if (_body) _body->SetLocalRotation(_preAngle);
    _run.monster->StartToRun(_run.monster->Direction());
    AllOver();
}
