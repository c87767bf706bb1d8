/*
 * Keeps the view filled with short rain animations borrowed from a pool. Each Process call hands
 * back the finished ones and adds new ones while the count is below _maxDrops, which follows the
 * phase. The listed drops are on loan, so the list must be emptied through RemoveAllDrops.
 */
#include "run/weather/WeatherRain.h"

#include "core/Util.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "res/FrameAnimateFactory.h"
#include "res/FrameAnimature.h"
#include "run/CameraCtrl.h"
#include "run/City.h"
#include "run/RunAudio.h"

WeatherRain::WeatherRain() : WeatherBase(WeatherType::RAIN) {
    SetMaskColor({0, 0, 0, 0});
    _maxDrops = City::RAIN_COUNT_NORMAL;
    // Five drops are added at once when the count is below the limit, so it can end up to 4 above
    // RAIN_COUNT_HEAVY; the spare 5 avoids a reallocation.
    _rainDrops.reserve(City::RAIN_COUNT_HEAVY + 5);
}

// After a CleanUp the list is already empty, so no drop is returned twice.
WeatherRain::~WeatherRain() { RemoveAllDrops(); }

void WeatherRain::Process() {
    CheckWeatherChangeHeavy();
    // Goes from the back so that an erase shifts only drops already looked at.
    for (size_t i = _rainDrops.size(); i-- > 0;) {
        if (_rainDrops[i]->isPlaying) continue;
        FrameAnimateFactory::I().RecoveryToPool(_rainDrops[i]->gameObject());
        _rainDrops.erase(_rainDrops.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // When the heavy phase ends the surplus is not cut off: drops play out, and new ones wait
    // until the count is below the lower limit.
    if (static_cast<int>(_rainDrops.size()) >= _maxDrops) return;
    const int count = _isHeavy ? 5 : 1;
    for (int i = 0; i < count; ++i) AddDrop();
}

void WeatherRain::AddDrop() {
    const bool second = Util::RandomInt(0, 100) > 50;
    const std::string name = second ? City::RES_WETHER_RAIN_NAME_2 : City::RES_WETHER_RAIN_NAME_1;
    const int frames = second ? 6 : 4;
    const float w = _run.camera ? _run.camera->_width : 0, h = _run.camera ? _run.camera->_height : 0;
    // Half the width is taken off to centre the range on the camera: with w = 8, a roll of 1.5
    // gives x = -2.5.
    const float x = Util::ParseFloat(Util::RandomFloatSimple(0, w), 2) - w / 2;
    const float y = Util::ParseFloat(Util::RandomFloatSimple(0, h), 2) - h / 2;
    FrameAnimature* drop = FrameAnimateFactory::I().GetFrameAnimate(City::RES_WETHER_RAIN + name, name, frames,
                                                                    Camera::main()->gameObject());
    if (!drop) return;
    drop->gameObject()->SetLocalPosition({x, y, 2});
    drop->gameObject()->SetLocalScale({City::RAIN_DROP_SCALE, City::RAIN_DROP_SCALE, 1});
    if (drop->render) drop->render->sortingOrder = City::Z_TOP;
    drop->SetFrameRate(_isHeavy ? 1.0f / 24 : 1.0f / 12);
    drop->Play(false, true);
    _rainDrops.push_back(drop);
}

void WeatherRain::ChangeHeavy(bool isHeavy) {
    WeatherBase::ChangeHeavy(isHeavy);
    _maxDrops = isHeavy ? City::RAIN_COUNT_HEAVY : City::RAIN_COUNT_NORMAL;
    if (isHeavy) RunAudio::Play(City::MUSIC_WEATHER_RAIN);
}

void WeatherRain::RemoveAllDrops() {
    for (FrameAnimature* drop : _rainDrops) FrameAnimateFactory::I().RecoveryToPool(drop->gameObject());
    _rainDrops.clear();
}

void WeatherRain::CleanUp() {
    WeatherBase::CleanUp();
    RemoveAllDrops();
    _maxDrops = City::RAIN_COUNT_NORMAL;
}

void WeatherRain::ResetData() {
    WeatherBase::ResetData();
    _maxDrops = City::RAIN_COUNT_NORMAL;
}
