#pragma once
#include "table/RowReader.h"

// One level of one upgradeable attribute.
struct TableUpgrade {
    static constexpr const char* TABLE_NAME = "TableUpgrade";

    int id = 0;
    int type = 0;  // EvolutionType: 1 Strength, 2 Speed, 3 Gold, 4 Offline
    int level = 0;
    int value = 0;      // bonus in percent at this level
    double cost = 0.0;  // gold price of the upgrade that starts at this level

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Carried);
        r.Field("type", type, Rule::Code(1, 4).Key());
        r.Field("level", level, Rule::Code(1, 100000).Key());
        r.Field("value", value, Rule::Any.Range(0, 1'000'000));
        r.Field("cost", cost, Rule::Any.Range(0, 4e8));
    }
};
