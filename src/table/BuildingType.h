#pragma once
// What stands on a stage's grid. The values are the `type` of a building row.
enum class BuildingType {
    NONE = 0,
    ROAD = 1,
    BIG = 2,
    SMALL = 3,
    TREE = 4,
    ETC = 5,
    GOLD = 6,
    OBSTACLE = 7,
    BARBETTE = 8,  // configures the bomb; never placed
    SPRING = 9,
    BANANA = 10,
    GIANT_ENERGY = 11,
    Z_ENERGY = 12,
    ACCELERATE = 13,
    MAX = 14,
};
