#pragma once
#include "table/GameCfg.h"
#include "table/RowReader.h"

#include <string>

// One monster egg.
struct TableEgg {
    static constexpr const char* TABLE_NAME = "TableEgg";

    int id = 0;
    std::string name;
    std::string pic;       // icon under GameCfg::EGG_ICON_PATH
    int monster = 0;       // monster that hatches
    int time = 0;          // incubation seconds
    int producetype = 0;   // EggFrom: 1 City, 2 Share, 3 Shop
    int producevalue = 0;  // the city id, or the ShareType

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id);
        r.Field("name", name, Rule::Carried);
        r.Field("pic", pic);
        r.Field("monster", monster, Rule::Any.Ref("TableMonster"));
        r.Field("time", time, Rule::Amount);
        r.Field("producetype", producetype, Rule::Code(1, 3));
        r.Field("producevalue", producevalue);
    }
};
