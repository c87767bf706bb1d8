#pragma once
#include "table/RowReader.h"

#include <string>

// One monster egg.
struct TableEgg {
    static constexpr const char* TABLE_NAME = "TableEgg";

    int id = 0;
    std::string name;
    std::string pic;        // icon under GameCfg::EGG_ICON_PATH
    int monster = 0;        // monster that hatches
    int time = 0;           // incubation seconds
    int producetype = 0;    // EggFrom: 1 City, 2 Share, 3 Shop
    int producevalue = 0;   // the city id, or the ShareType

    void Read(const RowReader& r) {
        r.Field("id", id);
        r.Field("name", name);
        r.Field("pic", pic);
        r.Field("monster", monster);
        r.Field("time", time);
        r.Field("producetype", producetype);
        r.Field("producevalue", producevalue);
    }
};
