/*
 * Fills the slots of Services with three makers, each building a new part per call, and one shared
 * effects object.
 */
#include "effects/RunPartsSetup.h"

#include "core/Services.h"
#include "effects/RunEffects.h"
#include "run/IRunEffects.h"
#include "run/skill/BombTrap.h"
#include "run/skill/SkillCtrl.h"
#include "run/weather/WeatherCtrl.h"

void InstallRunParts() {
    Services::I().makeSkillCtrl = [] { return std::make_unique<SkillCtrl>(); };
    Services::I().makeWeatherCtrl = [] { return std::make_unique<WeatherCtrl>(); };
    Services::I().makeBombTrap = [] { return std::make_unique<BombTrap>(); };
    // Points at a static object, so it must not be deleted.
    Services::I().effects = &RunEffects::I();
}
