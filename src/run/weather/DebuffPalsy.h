#pragma once
// Paralysed after a lightning strike: the monster runs at half speed under sparks for a few
// seconds, then the debuff ends by itself.
#include "engine/Vector.h"
#include "run/weather/DebuffBase.h"

class SkeletonAnimation;

class DebuffPalsy : public DebuffBase {
public:
    static constexpr const char* ANI_NAME = "animation";

    DebuffPalsy() : DebuffBase(WeatherType::THUNDER) {}
    void Start() override;
    void Remove() override;
    void Process() override;

private:
    float _passTime = 0;
    Vector3 _offset;
    SkeletonAnimation* _spine = nullptr;
    Monster* _monster = nullptr;
};
