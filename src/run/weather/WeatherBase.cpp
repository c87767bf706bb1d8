/*
 * Times the switch between normal and heavy weather and carries out what goes with it: an event, a
 * mask fade and the debuff. Time counts only between OnGameStart and OnGameOver. ChangeHeavy does
 * the switch and is virtual, so a subclass can add its own changes. The mask and its tween are
 * static: one overlay serves every weather, and a new fade first kills the last one.
 */
#include "run/weather/WeatherBase.h"

#include "core/GameEvent.h"
#include "core/Util.h"
#include "core/Utils.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/ISkillCtrl.h"
#include "run/Monster.h"
#include "run/skill/SkillType.h"
#include "run/weather/DebuffBase.h"
#include "run/weather/WeatherRain.h"
#include "run/weather/WeatherSnow.h"
#include "run/weather/WeatherThunder.h"

GameObjectRef WeatherBase::_mask;
Sequence WeatherBase::_maskAni;

WeatherBase::WeatherBase(WeatherType type) : _type(type) {
    _run = RunRefs::Take();
    Mask();
}

// Listeners registered under this object must not outlive it.
WeatherBase::~WeatherBase() { QEventMgr::I().removeAllEvent(this); }

SpriteRenderer* WeatherBase::Mask() {
    // Built on first use, and again if the reference has become empty.
    if (!_mask) {
        GameObject* obj =
            Utils::NewSpriteObject(Camera::main()->gameObject(), City::RES_WHITE, City::Z_TOP, "weather_mask");
        obj->SetLocalScale({50, 50, 1});
        obj->SetLocalPosition({0, 0, 3});
        _mask = obj;
    }
    return _mask.Get()->GetComponent<SpriteRenderer>();
}

void WeatherBase::SetMaskColor(Color color) {
    if (SpriteRenderer* sr = Mask()) sr->color = color;
}

std::unique_ptr<WeatherBase> WeatherBase::GetWheather(int type) {
    std::unique_ptr<WeatherBase> w;
    switch (static_cast<WeatherType>(type)) {
        case WeatherType::THUNDER: w = std::make_unique<WeatherThunder>(); break;
        case WeatherType::SNOW: w = std::make_unique<WeatherSnow>(); break;
        case WeatherType::RAIN: w = std::make_unique<WeatherRain>(); break;
        default: return nullptr;
    }
    // Called here and not in the base constructor, where the call would not reach a subclass's
    // override.
    w->ResetData();
    return w;
}

void WeatherBase::Process() { CheckWeatherChangeHeavy(); }

void WeatherBase::CheckWeatherChangeHeavy() {
    if (!_isGaming) return;
    _passTime += City::DELTA_TIME;
    const float phase = _isHeavy ? City::WEATHER_HEAVY_LASTS : City::WEATHER_HEAVY_INTERVAL;
    if (_passTime >= phase) ChangeHeavy(!_isHeavy);
}

void WeatherBase::ChangeHeavy(bool isHeavy) {
    _passTime = 0;
    _isHeavy = isHeavy;
    QEventMgr::I().dispatchEvent(GameEvent::WEATHER_CHANGE, std::make_shared<WeatherChangeStruct>(_type, isHeavy));
    ShowMaskEffect(isHeavy);
    if (isHeavy) TryToAddDebuff();
    else if (_run.monster) _run.monster->RemoveDebuff();
}

bool WeatherBase::CheckDebuffAble() {
    if (!_run.map || !_run.map->CheckAddDebuffAble()) return false;
    const ISkillCtrl* skill = _run.map->GetSkillController();
    const int defense =
        skill ? skill->SumValueByType(static_cast<int>(DefenseSkillOfWeather(static_cast<int>(_type)))) : 0;
    // Defense divides the chance: 0 leaves WEATHER_PERCENT as it is, 100 gives a divisor of 2 and
    // halves it, 300 quarters it. The result is then compared with a random roll.
    return City::WEATHER_PERCENT / (defense / 100.0f + 1) > static_cast<float>(Util::RandomInt(0, 100));
}

void WeatherBase::TryToAddDebuff() {
    if (_run.monster && CheckDebuffAble()) _run.monster->SetDebuff(DebuffBase::GetDebuffByWeather(_type));
}

void WeatherBase::ClearMaskAnimation() {
    _maskAni.Kill();
    _maskAni = {};
}

void WeatherBase::ShowMaskEffect(bool isIn) {
    ClearMaskAnimation();
    _maskAni = Tweens::NewSequence();
    _maskAni.Append(Tweens::Fade(Mask(), isIn ? City::WEATHER_MASK_ALPHA : 0.0f, City::WEATHER_MASK_FADE));
}

void WeatherBase::OnGameStart() { _isGaming = true; }

void WeatherBase::OnGameOver() {
    _isGaming = false;
    // Goes through the virtual ChangeHeavy so that listeners, mask, debuff and the subclass's drop
    // limit all return to normal together.
    if (_isHeavy) ChangeHeavy(false);
}

void WeatherBase::CleanUp() {
    _isGaming = false;
    _stopMonsterRun = false;
    _isHeavy = false;
    ClearMaskAnimation();
    // The static _maskAni holds this fade, so it does not depend on this weather staying alive.
    ShowMaskEffect(false);
    QEventMgr::I().removeAllEvent(this);
}

void WeatherBase::ResetData() {
    _passTime = 0;
    _isGaming = false;
    _isHeavy = false;
    if (SpriteRenderer* sr = Mask()) sr->color.a = 0;
}
