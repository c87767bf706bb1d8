#pragma once
#include "table/Footprint.h"
#include "table/GameCfg.h"
#include "table/RowReader.h"

#include <string>
#include <vector>

// One monster. The first row in file order is every new player's monster.
struct TableMonster {
    static constexpr const char* TABLE_NAME = "TableMonster";

    int id = 0;
    std::string name;
    std::string get;
    int order = 0;    // sort key of monster lists
    std::string pic;  // icons under GameCfg::MON_ICON_PATH
    std::string pic2;
    std::string spine;  // skeleton under City::RES_SPINE_MONSTER
    int dir = 0;        // facing of the skeleton art, +1 or -1
    int gene = 0;       // TableGene id
    std::string logo1;
    std::string logo2;
    std::vector<int> food1;  // item ids fed at level 1 (and below)
    std::vector<int> food2;
    std::vector<int> food3;
    std::vector<int> food4;
    std::vector<int> food5;  // level 5 and above
    std::vector<int> size;   // footprint in cells [w, h]; [w] is a square

    bool HasSize() const { return !size.empty(); }
    int SizeX() const { return Footprint::First(size); }
    int SizeY() const { return Footprint::Second(size); }

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id);
        r.Field("name", name, Rule::Carried);
        r.Field("get", get, Rule::Carried);
        r.Field("order", order);
        r.Field("pic", pic);
        r.Field("pic2", pic2);
        r.Field("spine", spine);
        r.Field("dir", dir, Rule::Code(-1, 1));
        r.Field("gene", gene, Rule::Any.Ref("TableGene"));
        r.Field("logo1", logo1);
        r.Field("logo2", logo2);
        r.Field("food1", food1, Rule::Any.Ref("TableItem").Count(1, 4));
        r.Field("food2", food2, Rule::Any.Ref("TableItem").Count(1, 4));
        r.Field("food3", food3, Rule::Any.Ref("TableItem").Count(1, 4));
        r.Field("food4", food4, Rule::Any.Ref("TableItem").Count(1, 4));
        r.Field("food5", food5, Rule::Any.Ref("TableItem").Count(1, 4));
        r.Field("size", size, Rule::Cells);
    }
};
