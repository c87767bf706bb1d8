/*
 * Derives reward gold from upgrade prices in the table and finds the highest upgrade of a player's
 * map.
 */
#include "rules/ShopControl.h"

#include "table/DataCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

int ShopControl::CalRewardGold(int type, int level) {
    if (level <= 0) level = 1;
    const TableUpgrade* row = DataCache::I().GetTableData<TableUpgrade>(
        [&](const TableUpgrade& u) { return u.type == type && u.level == level; });
    if (!row) return 1000;
    // 32-bit arithmetic, as the price labels show it.
    return static_cast<int>(static_cast<unsigned>(TruncateCost(row->cost)) * static_cast<unsigned>(GOLD_TIMES));
}

std::pair<int, int> ShopControl::HighestUpgrade(const IntMap& upgrades) {
    std::pair<int, int> best{0, 0};
    for (const auto& [type, level] : upgrades)
        if (level > best.second)
            best = {type, static_cast<int>(std::min<IntMap::Value>(level, std::numeric_limits<int>::max()))};
    return best;
}

int ShopControl::TruncateCost(double cost) {
    // NaN has to be caught before the clamp, which would let it through to an undefined conversion
    // to int.
    if (std::isnan(cost)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(cost, lo, hi)));
}
