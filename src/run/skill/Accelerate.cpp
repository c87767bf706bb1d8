/*
 * Sprints the monster for a fixed time. Start derives the top speed and both slopes from the
 * controller's speed, Process advances the clock and moves the monster, and StopAll puts the saved
 * speed back.
 */
#include "run/skill/Accelerate.h"

#include "run/BattleCtrl.h"
#include "run/City.h"
#include "run/CityMap.h"

void Accelerate::InitConfig(const TableGene* skillCfg) { SkillEffectBase::InitConfig(skillCfg); }

void Accelerate::Start() {
    SkillEffectBase::Start();
    _run = RunRefs::Take();
    const float v = _run.ctrl->_curSpeed;
    _curSpeed = v;
    accTime = slowTime = 0;
    sprint = v + City::SKILL_FIXED_SPEED + v * City::SKILL_ACC_RATE;
    diff = sprint - v;
    speedUp = diff / City::SKILL_ACC_TIME;
    speedDown = diff / City::SKILL_RETARD_TIME;
    _canChangeMonsterDir = true;
    totalTime = City::SKILL_ACC_CONTINUED + City::SKILL_RETARD_TIME;
}

// Ramps up, holds, then ramps down; with a speed of 10 and a sprint of 14, halfway through either
// ramp gives 12. The slowing branch advances slowTime, so call this once per frame.
float Accelerate::SpeedAt(float controllerSpeed) {
    if (accTime <= City::SKILL_ACC_TIME) return controllerSpeed + speedUp * accTime;
    if (accTime <= City::SKILL_ACC_CONTINUED) return sprint;
    if (accTime <= totalTime) {
        slowTime += City::DELTA_TIME;
        return sprint - slowTime * speedDown;
    }
    return 0;
}

void Accelerate::Process() {
    if (_isOver) return;
    _canTickGameTime = true;
    accTime += City::DELTA_TIME;
    if (accTime >= totalTime) {
        StopAll();
        return;
    }
    _run.map->MoveMonster(SpeedAt(_run.ctrl->_curSpeed), -1, true);
    _run.map->ShowRushEffect(true);
}

void Accelerate::StopAll() {
    if (!_started) return;
    _run.ctrl->_curSpeed = _curSpeed;
    AllOver();
}
