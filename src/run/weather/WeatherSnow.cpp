/*
 * Keeps flakes drifting over the view, adding at most one per Process call while there are fewer
 * than _maxDrops. _allDrops owns every flake made; the other two lists hold plain pointers, _drops
 * to those playing and _freeList to idle ones. Process and RemoveAllDrops hand flakes back, and
 * AddDrop takes an idle one before it makes another.
 */
#include "run/weather/WeatherSnow.h"

#include "core/Util.h"
#include "engine/render/Camera.h"
#include "run/CameraCtrl.h"
#include "run/City.h"
#include "run/RunAudio.h"

std::vector<SnowDrop*> WeatherSnow::_freeList;
std::vector<std::unique_ptr<SnowDrop>> WeatherSnow::_allDrops;

WeatherSnow::WeatherSnow() : WeatherBase(WeatherType::SNOW) {
    SetMaskColor({0, 0, 0, 0});
    _maxDrops = City::SNOW_COUNT_NORMAL;
    _drops.reserve(City::SNOW_COUNT_HEAVY);
    // Taken now so that the first Process does not see the camera's whole height as one frame's
    // climb.
    _lastCameraY = Camera::main()->position().y;
}

WeatherSnow::~WeatherSnow() { RemoveAllDrops(); }

void WeatherSnow::Process() {
    CheckWeatherChangeHeavy();
    const float camY = Camera::main()->position().y;
    const float cameraDy = camY - _lastCameraY;
    _lastCameraY = camY;
    const float hw = _run.camera ? _run.camera->_width / 2 : 0, hh = _run.camera ? _run.camera->_height / 2 : 0;
    for (size_t i = _drops.size(); i-- > 0;) {
        SnowDrop* drop = _drops[i];
        drop->Process(hw, hh, cameraDy);
        if (drop->IsPlaying()) continue;
        // Listed as idle before the erase, so the flake can be reused; ownership stays with
        // _allDrops.
        _freeList.push_back(drop);
        _drops.erase(_drops.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (static_cast<int>(_drops.size()) < _maxDrops) AddDrop();
}

SnowDrop* WeatherSnow::TakeIdle() {
    while (!_freeList.empty()) {
        SnowDrop* drop = _freeList.front();
        _freeList.erase(_freeList.begin());
        // A flake whose game object is gone leaves the idle list for good, and the search goes on.
        if (drop->Alive()) return drop;
    }
    return nullptr;
}

void WeatherSnow::AddDrop() {
    const float w = _run.camera ? _run.camera->_width : 0, h = _run.camera ? _run.camera->_height : 0;
    const float x = Util::RandomFloatSimple(1, w) - w / 2;
    const float y = Util::RandomFloatSimple(1, h) - h / 2;
    // Drawn for a reused drop too, so the run's random numbers do not depend on what the pool,
    // which outlives runs, already holds.
    const int picture = Util::RandomInt(0, 100) <= 50 ? 1 : 2;
    SnowDrop* drop = TakeIdle();
    if (!drop) {
        _allDrops.push_back(std::make_unique<SnowDrop>(picture, Camera::main()->gameObject()));
        // The pointer stays good when _allDrops grows, because the vector moves the unique_ptr and
        // not the flake.
        drop = _allDrops.back().get();
    }
    drop->Play(x, y, 2);
    _drops.push_back(drop);
}

void WeatherSnow::ChangeHeavy(bool isHeavy) {
    WeatherBase::ChangeHeavy(isHeavy);
    // A lower limit removes no flakes; it only holds back new ones until enough have finished.
    _maxDrops = isHeavy ? City::SNOW_COUNT_HEAVY : City::SNOW_COUNT_NORMAL;
    if (isHeavy) RunAudio::Play(City::MUSIC_WEATHER_SNOW);
}

void WeatherSnow::RemoveAllDrops() {
    for (SnowDrop* drop : _drops) {
        // Hides the flake and ends its play first, so that it enters the idle list ready for Play.
        drop->Reset();
        _freeList.push_back(drop);
    }
    _drops.clear();
}

void WeatherSnow::CleanUp() {
    WeatherBase::CleanUp();
    RemoveAllDrops();
    _maxDrops = City::SNOW_COUNT_NORMAL;
}

void WeatherSnow::ResetData() {
    WeatherBase::ResetData();
    _maxDrops = City::SNOW_COUNT_NORMAL;
}
