/*
 * Keeps looping sparks on the monster and adds up the time until the debuff has itself taken off.
 * The half speed is the base class's default _reduce, which is not touched here.
 */
#include "run/weather/DebuffPalsy.h"

#include "core/QLog.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"
#include "run/City.h"
#include "run/Monster.h"
#include "run/RunAudio.h"

void DebuffPalsy::Start() {
    QLog::Log("开始麻痹特效！");
    _monster = RunMonster();
    _passTime = 0;
    _spine = SpineFactory::I().GetSpineAnimation(City::RES_DEBUFF_BILIBILI);
    if (_spine) {
        if (_spine->renderer()) _spine->renderer()->sortingOrder = City::Z_MONSTER + 2;
        _spine->SetAnimation(0, ANI_NAME, true);
        if (_monster && _monster->_body) _spine->gameObject()->SetLocalScale(_monster->_body->localScale());
    }
    // Lifts the sparks to mid-body: a _height of 2 puts them 1 above the monster's position.
    _offset = {0, _monster ? _monster->_height * 0.5f : 0, 0};
    RunAudio::Play(City::MUSIC_BUFF_PALSY);
}

void DebuffPalsy::Process() {
    // Tested before the time is added, so the debuff ends one call after the limit is reached.
    if (_passTime >= City::WEATHER_THUNDER_PALSY_LASTS) {
        if (_monster) _monster->RemoveDebuff();  // this object lives on: nothing runs after it
        return;
    }
    _passTime += City::DELTA_TIME;
    if (_spine && _monster) _spine->gameObject()->SetLocalPosition(_monster->Position() + _offset);
}

void DebuffPalsy::Remove() {
    if (_spine) SpineFactory::I().RecoveryToPool(_spine->gameObject());
    _spine = nullptr;
}
