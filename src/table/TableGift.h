/*
 * Holds one item a gift can draw and reads it from its row; CheckTables adds up the heights and
 * reports a total of zero.
 */
#pragma once
#include "table/RowReader.h"

#include <string>

// One item a gift can hold.
struct TableGift {
    static constexpr const char* TABLE_NAME = "TableGift";

    int id = 0;
    int item = 0;
    std::string name;
    int num = 0;
    int height = 0;  // draw weight

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id);
        r.Field("item", item, Rule::Any.Ref("TableItem"));
        r.Field("name", name, Rule::Carried);
        r.Field("num", num, Rule::Amount);
        r.Field("height", height, Rule::Amount);
    }
};
