#pragma once
#include "table/RowReader.h"

#include <string>

// One shop article.
struct TableShop {
    static constexpr const char* TABLE_NAME = "TableShop";

    int id = 0;
    std::string name;
    int type = 0;  // ShopItemType: 1 Egg, 2 Gold
    int price = 0;
    int get = 0;       // the egg id of an Egg article
    int costtype = 0;  // 1 gold, 2 diamonds

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id);
        r.Field("name", name, Rule::Carried);
        r.Field("type", type, Rule::Code(1, 2));
        r.Field("price", price, Rule::Amount);
        r.Field("get", get);
        r.Field("costtype", costtype, Rule::Code(1, 2));
    }
};
