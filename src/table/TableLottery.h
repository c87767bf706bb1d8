#pragma once
#include "table/RowReader.h"

// One multiplier of the lottery: the run's gold is paid id times in all.
struct TableLottery {
    static constexpr const char* TABLE_NAME = "TableLottery";

    int id = 0;
    int weight = 0;

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id.Range(1, 100));
        r.Field("weight", weight, Rule::Amount);
    }
};
