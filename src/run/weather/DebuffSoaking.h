#pragma once
// Soaked by heavy rain: the monster runs at half speed until the heavy rain ends.
#include "run/weather/DebuffBase.h"

class DebuffSoaking : public DebuffBase {
public:
    DebuffSoaking() : DebuffBase(WeatherType::RAIN) {}
    void Start() override;
    void Remove() override;

private:
    Monster* _monster = nullptr;
};
