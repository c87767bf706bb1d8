#pragma once
#include "table/GameCfg.h"
#include "table/RowReader.h"

#include <string>
#include <vector>

// One item: a food, a material, or both.
struct TableItem {
    static constexpr const char* TABLE_NAME = "TableItem";

    int id = 0;
    std::string name;
    std::string namecn;
    std::string pic;   // icon under GameCfg::ITEM_ICON_PATH
    std::string word;  // description
    std::string wordcn;
    std::vector<int> frommap;    // cities whose runs drop it; entries <= 0 are ignored
    std::vector<int> material1;  // [item id, count] consumed when composing; empty = no slot
    std::vector<int> material2;
    std::vector<int> material3;
    std::vector<int> material4;

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id);
        r.Field("name", name);
        r.Field("namecn", namecn, Rule::Carried);
        r.Field("pic", pic);
        r.Field("word", word);
        r.Field("wordcn", wordcn, Rule::Carried);
        r.Field("frommap", frommap, Rule::Any.Ref("TableMap"));
        r.Field("material1", material1, Rule::Any.Count(0, 2));
        r.Field("material2", material2, Rule::Any.Count(0, 2));
        r.Field("material3", material3, Rule::Any.Count(0, 2));
        r.Field("material4", material4, Rule::Any.Count(0, 2));
    }
};
