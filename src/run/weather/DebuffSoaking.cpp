/*
 * Puts the soaking effect on the monster and takes it off again; there is no timer here, so the
 * end must come from outside.
 */
#include "run/weather/DebuffSoaking.h"

#include "core/QLog.h"
#include "run/City.h"
#include "run/IRunEffects.h"
#include "run/Monster.h"
#include "run/RunAudio.h"

void DebuffSoaking::Start() {
    _monster = RunMonster();
    if (_monster) IRunEffects::Current().AddEffectSoaking(_monster->gameObject());
    RunAudio::Play(City::MUSIC_BUFF_SOAKING);
    QLog::Log("开始浸水特效！");
}

void DebuffSoaking::Remove() {
    if (_monster) IRunEffects::Current().RemoveEffectSoaking(_monster->gameObject());
    _monster = nullptr;
}
