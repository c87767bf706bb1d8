#pragma once
#include "table/RowReader.h"

// One level of one upgradeable attribute.
struct TableUpgrade {
    static constexpr const char* TABLE_NAME = "TableUpgrade";

    int id = 0;
    int type = 0;        // EvolutionType: 1 Strength, 2 Speed, 3 Gold, 4 Offline
    int level = 0;
    int value = 0;       // bonus in percent at this level
    double cost = 0.0;   // gold price of the upgrade that starts at this level

    void Read(const RowReader& r) {
        r.Field("id", id);
        r.Field("type", type);
        r.Field("level", level);
        r.Field("value", value);
        r.Field("cost", cost);
    }
};
