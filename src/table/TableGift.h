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
    int height = 0;   // draw weight

    void Read(const RowReader& r) {
        r.Field("id", id);
        r.Field("item", item);
        r.Field("name", name);
        r.Field("num", num);
        r.Field("height", height);
    }
};
