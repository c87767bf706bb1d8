#pragma once
// A handicap the weather lays on the monster. One object per kind is kept for the whole program
// and reused for every application: a debuff that takes itself off the monster inside its own
// Process is never freed while it runs.
#include "run/IDebuff.h"
#include "run/weather/WeatherType.h"

class Monster;

class DebuffBase : public IDebuff {
public:
    explicit DebuffBase(WeatherType type) : _type(type) {}

    // The debuff of a weather (soaking, frozen, palsy); nullptr for any other weather.
    static DebuffBase* GetDebuffByWeather(WeatherType weather);

    void Start() override {}
    void Remove() override {}
    void Process() override {}
    bool StopMonsterRun() const override { return _stopMonsterRun; }
    float Reduce() const override { return _reduce; }
    WeatherType type() const { return _type; }

protected:
    static Monster* RunMonster();

    WeatherType _type;
    float _reduce = 0.5f;  // WEATHER_REDUCE
    bool _stopMonsterRun = false;
};
