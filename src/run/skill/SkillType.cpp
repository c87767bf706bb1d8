/*
 * Translates building types, city times and weathers into skill types, by a switch or by a fixed
 * offset.
 */
#include "run/skill/SkillType.h"

SkillType GetSkillTypeFromBuildingType(BuildingType type) {
    switch (type) {
        case BuildingType::OBSTACLE: return SkillType::TRAP_OBSTACLE;
        case BuildingType::BARBETTE: return SkillType::TRAP_BARBETTE;
        case BuildingType::SPRING: return SkillType::TRAP_SPRING;
        case BuildingType::BANANA: return SkillType::TRAP_BANANA;
        case BuildingType::GIANT_ENERGY: return SkillType::GIANT;
        case BuildingType::Z_ENERGY: return SkillType::Z_RUSH;
        case BuildingType::ACCELERATE: return SkillType::TRAP_ACCELERATE;
        default: return SkillType::NONE;
    }
}

// City time 1 gives skill value 3 and city time 3 gives 5, so the enum has to keep those numbers.
SkillType SpeedSkillOfCityTime(int cityTime) {
    return cityTime >= 1 && cityTime <= 3 ? static_cast<SkillType>(cityTime + 2) : SkillType::NONE;
}

// Weather 1 gives skill value 6 and weather 3 gives 8.
SkillType DefenseSkillOfWeather(int weather) {
    return weather >= 1 && weather <= 3 ? static_cast<SkillType>(weather + 5) : SkillType::NONE;
}
