/*
 * Owns the current weather and passes the run's calls on to it; with no weather they do nothing
 * and the monster may run. ResetWeather cleans up the old weather before replacing it, and keeps
 * it if the type is unchanged.
 */
#include "run/weather/WeatherCtrl.h"

WeatherCtrl::~WeatherCtrl() {
    if (_weather) _weather->CleanUp();
}

void WeatherCtrl::ResetWeather(int weather) {
    const int current = _weather ? static_cast<int>(_weather->type()) : 0;
    if (current == weather) return;
    if (_weather) _weather->CleanUp();
    _weather = WeatherBase::GetWheather(weather);
}

void WeatherCtrl::ResetData() {
    if (_weather) _weather->ResetData();
}

void WeatherCtrl::Process() {
    if (_weather) _weather->Process();
}

void WeatherCtrl::DealGameStart() {
    if (_weather) _weather->OnGameStart();
}

void WeatherCtrl::DealGameOver() {
    if (_weather) _weather->OnGameOver();
}

bool WeatherCtrl::MonsterRunAble() const { return !_weather || !_weather->StopMonsterRun(); }
