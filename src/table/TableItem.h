#pragma once
#include "table/RowReader.h"

#include <string>
#include <vector>

// One item: a food, a material, or both.
struct TableItem {
    static constexpr const char* TABLE_NAME = "TableItem";

    int id = 0;
    std::string name;
    std::string namecn;
    std::string pic;             // icon under GameCfg::ITEM_ICON_PATH
    std::string word;            // description
    std::string wordcn;
    std::vector<int> frommap;    // cities whose runs drop it; entries <= 0 are ignored
    std::vector<int> material1;  // [item id, count] consumed when composing; empty = no slot
    std::vector<int> material2;
    std::vector<int> material3;
    std::vector<int> material4;

    void Read(const RowReader& r) {
        r.Field("id", id);
        r.Field("name", name);
        r.Field("namecn", namecn);
        r.Field("pic", pic);
        r.Field("word", word);
        r.Field("wordcn", wordcn);
        r.Field("frommap", frommap);
        r.Field("material1", material1);
        r.Field("material2", material2);
        r.Field("material3", material3);
        r.Field("material4", material4);
    }
};
