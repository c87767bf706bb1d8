/*
 * Fills the factory slots of RunParts with lambdas that build a new object on each call, and
 * points its effects at the shared RunEffects instance.
 */
#include "run/skill/RunPartsSetup.h"

#include "effects/RunEffects.h"
#include "run/RunParts.h"
#include "run/skill/BombTrap.h"
#include "run/skill/SkillCtrl.h"
#include "run/weather/WeatherCtrl.h"

void InstallRunParts()
{
    RunParts::makeSkillCtrl = [] { return std::make_unique<SkillCtrl>(); };
    RunParts::makeWeatherCtrl = [] { return std::make_unique<WeatherCtrl>(); };
    RunParts::makeBombTrap = [] { return std::make_unique<BombTrap>(); };
    RunParts::effects = &RunEffects::I();
}
