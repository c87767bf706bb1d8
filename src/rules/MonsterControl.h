#pragma once
// Feeding slots of a monster level, shared by the server's feeding rules and the upgrade screen.
#include <vector>

class MonsterControl {
public:
    // The item id of each feeding slot of the monster at `level`; none when the monster has no row.
    static const std::vector<int>* GetUpgradeCost(int monsterId, int level);
};
