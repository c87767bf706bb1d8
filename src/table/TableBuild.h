#pragma once
#include "table/Footprint.h"
#include "table/RowReader.h"

#include <string>
#include <vector>

// One kind of building of one city's stages.
struct TableBuild {
    static constexpr const char* TABLE_NAME = "TableBuild";

    int id = 0;
    std::string name;
    int type = 0;      // BuildingType
    int istrap = 0;    // 1: the building's skill joins the run's skill list
    int iscommon = 0;  // 1: picture in the common city folder, else in the city's scenepath
    std::string pic;
    std::vector<int> area;  // footprint in cells [w, h]; [w] is a square
    int icon = 0;           // flying coins shown when destroyed
    int coin = 0;           // gold for destroying it, before the run's coin factor
    std::vector<int> gap;   // [min, max] spacing (lines; milliseconds for the bomb); [v] is min = max
    int cityid = 0;
    int reduce = 0;  // milliseconds of run time lost when destroyed

    bool HasArea() const { return !area.empty(); }
    int AreaX() const { return Footprint::First(area); }
    int AreaY() const { return Footprint::Second(area); }
    int GapMin() const { return Footprint::First(gap); }
    int GapMax() const { return Footprint::Second(gap); }

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id);
        r.Field("name", name, Rule::Carried);
        r.Field("type", type, Rule::Code(1, 13));
        r.Field("istrap", istrap, Rule::Code(0, 1));
        r.Field("iscommon", iscommon, Rule::Code(0, 1));
        r.Field("pic", pic);
        r.Field("area", area, Rule::Cells);
        r.Field("icon", icon, Rule::Any.Range(0, 100));
        r.Field("coin", coin, Rule::Amount);
        r.Field("gap", gap, Rule::Amount.Count(0, 2));
        r.Field("cityid", cityid, Rule::Any.Ref("TableMap"));
        r.Field("reduce", reduce, Rule::Amount);
    }
};
