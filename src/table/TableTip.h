#pragma once
#include "table/RowReader.h"

#include <string>

// A help text: id 1 monster screen, 2 upgrade screen, 3 egg screen, 0 the other screens.
struct TableTip {
    static constexpr const char* TABLE_NAME = "TableTip";

    int id = 0;
    std::string tip;

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id);
        r.Field("tip", tip);
    }
};
