#pragma once
// The gold of gold rewards (shop gold packs and the gift's gold), shared by server and screens.
#include "records/IntMap.h"

#include <utility>

class ShopControl {
public:
    static constexpr int GOLD_TIMES = 5;

    // The row (type, level)'s cost, truncated, times GOLD_TIMES; a level <= 0 counts as 1; 1000
    // without a row.
    static int CalRewardGold(int type, int level);
    // The attribute with the highest level (type, level): the first in map order on a tie, (0, 0)
    // when every level is 0.
    static std::pair<int, int> HighestUpgrade(const IntMap& upgrades);
    // A price truncated to a whole number, held inside the 32-bit range.
    static int TruncateCost(double cost);
};
