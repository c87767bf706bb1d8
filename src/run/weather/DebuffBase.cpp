/*
 * Maps a weather to its one shared debuff object and gives debuffs access to the current run's
 * monster.
 */
#include "run/weather/DebuffBase.h"

#include "run/City.h"
#include "run/skill/RunRefs.h"
#include "run/weather/DebuffFrozen.h"
#include "run/weather/DebuffPalsy.h"
#include "run/weather/DebuffSoaking.h"

// The header's default for _reduce is a literal 0.5f; this stops the build if the two drift apart.
static_assert(City::WEATHER_REDUCE == 0.5f);

DebuffBase* DebuffBase::GetDebuffByWeather(WeatherType weather) {
    static DebuffSoaking soaking;
    static DebuffFrozen frozen;
    static DebuffPalsy palsy;
    switch (weather) {
        case WeatherType::RAIN: return &soaking;
        case WeatherType::SNOW: return &frozen;
        case WeatherType::THUNDER: return &palsy;
        default: return nullptr;
    }
}

Monster* DebuffBase::RunMonster() { return RunRefs::Take().monster; }
