#pragma once
// The pooled run effects, and the time of day of a city that picks the colour grading.
enum class GameEffectType {
    EXPLODE = 0,
    DEBRIS = 1,
    FLYCOIN = 2,
    RUSH = 3,
    GHOST = 4,
    CLOUD = 5,
    SPEED = 6,
    IMPACT = 7
};

enum class CityTimeType { NONE = 0, DAY = 1, EVENING = 2, NIGHT = 3 };
