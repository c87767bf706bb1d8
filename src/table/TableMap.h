#pragma once
#include "table/GameCfg.h"
#include "table/RowReader.h"

#include <string>

// One city. The list is sorted by id after loading; the 1-based position is the city's number.
struct TableMap {
    static constexpr const char* TABLE_NAME = "TableMap";

    int id = 0;
    std::string cityname;
    int distance = 0;  // run distance that completes the city
    std::string pic;   // icons under GameCfg::CITY_ICON_PATH
    std::string icon;
    std::string head;
    std::string unlock;
    int produce = 0;
    std::string scenepath;  // art folder of the city's buildings, without the trailing "/"
    int reduce = 0;         // levels taken off Strength and Speed in this city's runs
    int zaza = 0;
    int offline = 0;  // base offline gold per offline period
    int monster = 0;  // egg granted when this city is unlocked
    int time = 0;     // CityTimeType: 1 day, 2 evening, 3 night
    int weather = 0;  // WeatherType

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id);
        r.Field("cityname", cityname, Rule::Carried);
        r.Field("distance", distance, Rule::Any.Range(1, 10'000'000));
        r.Field("pic", pic);
        r.Field("icon", icon);
        r.Field("head", head);
        r.Field("unlock", unlock);
        r.Field("produce", produce, Rule::Carried);
        r.Field("scenepath", scenepath);
        r.Field("reduce", reduce, Rule::Any.Range(0, 1000));
        r.Field("zaza", zaza, Rule::Carried);
        r.Field("offline", offline, Rule::Amount);
        r.Field("monster", monster, Rule::Any.Ref("TableEgg"));
        r.Field("time", time, Rule::Code(1, 3));
        r.Field("weather", weather, Rule::Code(0, 3));
    }
};
