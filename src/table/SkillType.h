#pragma once
// The kinds of skill a run knows: passive gene bonuses, the two energy skills, the final rush and
// the traps of a city. The values are the `type` of a gene row.

enum class SkillType {
    NONE = 0,
    EGG = 1,
    GOLD = 2,
    DAY_SPEED = 3,
    EVENING_SPEED = 4,
    NIGHT_SPEED = 5,
    DEFENSE_RAIN = 6,
    DEFENSE_SNOW = 7,
    DEFENSE_THUNDER = 8,
    PERFECT_START = 9,
    GIANT = 10,
    Z_RUSH = 11,
    TRAP_BARBETTE = 12,
    TRAP_BANANA = 13,
    TRAP_OBSTACLE = 14,
    TRAP_SPRING = 15,
    TRAP_ACCELERATE = 16,
};
