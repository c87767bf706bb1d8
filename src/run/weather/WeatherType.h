#pragma once
// A city's weather, and the payload of "WEATHER_CHANGE".
#include "core/QEventMgr.h"

enum class WeatherType { NONE = 0, RAIN = 1, SNOW = 2, THUNDER = 3 };

struct WeatherChangeStruct : QEventArg {
    WeatherChangeStruct(WeatherType t, bool heavy) : type(t), isHeavy(heavy) {}
    WeatherType type = WeatherType::NONE;
    bool isHeavy = false;  // thunder: a warning area is shown

    nlohmann::json ToJson() const override { return {{"type", static_cast<int>(type)}, {"isHeavy", isHeavy}}; }
};
