#pragma once
// The parts of a run that live outside src/run (skills, weather, bomb, effects). The app fills
// these once at start-up; each one left empty is simply absent from the run.
#include "run/IBombTrap.h"
#include "run/IRunEffects.h"
#include "run/ISkillCtrl.h"
#include "run/IWeatherCtrl.h"

#include <functional>
#include <memory>

struct RunParts {
    static std::function<std::unique_ptr<ISkillCtrl>()> makeSkillCtrl;
    static std::function<std::unique_ptr<IWeatherCtrl>()> makeWeatherCtrl;
    static std::function<std::unique_ptr<IBombTrap>()> makeBombTrap;
    static IRunEffects* effects;  // a single instance; nullptr: no effects are shown
};
