#pragma once
// How buildings, city times and weathers map to skills.
#include "table/BuildingType.h"
#include "table/SkillType.h"

// The skill of a trap or energy building; NONE for every other building type.
SkillType GetSkillTypeFromBuildingType(BuildingType type);

// The speed gene of a city time (1 day, 2 evening, 3 night); NONE for any other value.
SkillType SpeedSkillOfCityTime(int cityTime);

// The defence gene against a weather (1 rain, 2 snow, 3 thunder); NONE for any other value.
SkillType DefenseSkillOfWeather(int weather);
