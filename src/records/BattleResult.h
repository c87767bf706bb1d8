#pragma once
// What one run reports to the local server when it ends.
#include "records/IntMap.h"
#include "records/RecordJson.h"

#include <vector>

struct BattleResult {
    int city = 0;
    int coin = 0;
    int distance = 0;
    std::vector<int> drops;  // item ids dropped in the run, in order
    IntMap damages;          // building type -> destroyed in the run

    static constexpr auto Fields() {
        using R = BattleResult;
        return std::tuple{Field{"city", &R::city}, Field{"coin", &R::coin}, Field{"distance", &R::distance},
                          Field{"drops", &R::drops}, Field{"damages", &R::damages}};
    }
};
