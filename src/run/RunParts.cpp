/*
 * Defines the shared slots for a run's outside parts, all empty at first.
 */
#include "run/RunParts.h"

std::function<std::unique_ptr<ISkillCtrl>()> RunParts::makeSkillCtrl;
std::function<std::unique_ptr<IWeatherCtrl>()> RunParts::makeWeatherCtrl;
std::function<std::unique_ptr<IBombTrap>()> RunParts::makeBombTrap;
IRunEffects* RunParts::effects = nullptr;
