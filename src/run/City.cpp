/*
 * Defines the static members of City that the header only declares: the debug switches, the step
 * time, the fixed drop lists and the resource paths. The switches and DELTA_TIME start from plain
 * constants, so they hold their values before any code runs. The strings are constructed at
 * program start, so a global in another source file must not read them while it is itself being
 * constructed: the order between files is not fixed.
 */
#include "run/City.h"

// The switches are shared by the whole process and nothing here stores them, so each launch begins
// with all of them off.
bool City::DEBUG_INFO = false;
bool City::MAP_SCROLL_TEST = false;
bool City::MAP_TOUCH_TEST = false;
bool City::DEBUG_STOP_AUTOMOVE = false;
bool City::DEBUG_DAMAGE_BUILDING = false;
bool City::DEBUG_MONSTER_SET_POS = false;
bool City::DEBUG_SPEED_UP = false;
// At 1, turning on DEBUG_SPEED_UP alone still gives one step a frame; the count has to be raised
// as well.
int City::DEBUG_SPEED_UP_TIMES = 1;

// Close to one frame at 60 frames a second (1/60 is about 0.0167), so a step taken before the main
// loop stores its first value still advances instead of standing still.
float City::DELTA_TIME = 0.016f;

// Each list repeats the one before it and adds a pair: the last gives item 3001 at distance 500,
// 3004 at 1000 and 3012 at 1500. Valid indexes are 0 to 2.
const std::string City::DROP_FIXED_ITEMS[3] = {"500_3001", "500_3001,1000_3004",
                                               "500_3001,1000_3004,1500_3012"};

// Paths are composed in this one file, top to bottom, so every prefix is built before its users.
const std::string City::RES_CITY_COMMON = "city/common/";
// The trailing slash belongs to the value because bare names are appended to it: "coin" gives
// city/other/coin.
const std::string City::RES_CITY_OTHER_PATH = "city/other/";
const std::string City::RES_COIN = RES_CITY_OTHER_PATH + "coin";
const std::string City::RES_RUSH = RES_CITY_OTHER_PATH + "rush";
const std::string City::RES_WHITE = RES_CITY_OTHER_PATH + "white";
const std::string City::RES_ICON_MONSTER = "icon/monster/";
const std::string City::RES_SPINE_MONSTER = "ani/monster/";
const std::string City::RES_SPINE_EFFECT = "ani/effect/";
// From here to RES_SPINE_INCUBATION the effect folder is written out, so a change to
// RES_SPINE_EFFECT does not move these three.
const std::string City::RES_SPINE_FINAL = "ani/effect/finalbomb/boom";
const std::string City::RES_SPINE_IMPACT = "ani/effect/impact/skeleton";
const std::string City::RES_SPINE_INCUBATION = "ani/effect/incubationProcess/skeleton";
const std::string City::RES_SPINE_CITY_FIRE = "ani/city/skeleton";
const std::string City::RES_SPINE_GUIDE = "ani/guide/skeleton";
const std::string City::RES_SPINE_HEART = "ani/expression/biaoqing";
const std::string City::RES_SPINE_GOLD = "ani/gold/skeleton";
const std::string City::RES_SPINE_EGGTIME = "ani/egg/skeleton";
const std::string City::RES_SPINT_WAITING = "ani/adLoading/skeleton";
// Becomes ani/effect/bgeffect/skeleton. The paths from here to RES_EFFECT_BIGSMOKE are joined the
// same way and follow RES_SPINE_EFFECT when it changes.
const std::string City::RES_SPINE_BGEFFECT = RES_SPINE_EFFECT + "bgeffect/skeleton";
const std::string City::RES_SPINE_NEWCITY = RES_SPINE_EFFECT + "newcity/skeleton";
const std::string City::RES_EFFECT_EXPLODE = RES_SPINE_EFFECT + "explode/explode";
const std::string City::RES_EFFECT_BOMB = RES_SPINE_EFFECT + "bomb/skeleton";
const std::string City::RES_EFFECT_SMOKE = RES_SPINE_EFFECT + "bomb/yanwu/skeleton";
const std::string City::RES_EFFECT_BANANA = RES_SPINE_EFFECT + "banana/xuanyun";
const std::string City::RES_EFFECT_PERFECT = RES_SPINE_EFFECT + "perfect/juqi";
const std::string City::RES_EFFECT_SPEED_LEFT = RES_SPINE_EFFECT + "speed/left";
const std::string City::RES_EFFECT_SPEED_RIGHT = RES_SPINE_EFFECT + "speed/right";
const std::string City::RES_EFFECT_BIGSMOKE = RES_SPINE_EFFECT + "bigsmoke/skeleton";
// A folder with its slash, while the two names after it carry no path; snow and cloud below are
// whole paths.
const std::string City::RES_WETHER_RAIN = "ani/weather/rain/";
const std::string City::RES_WETHER_RAIN_NAME_1 = "rain1";
const std::string City::RES_WETHER_RAIN_NAME_2 = "rain2";
const std::string City::RES_WETHER_SNOW = "ani/weather/snow/snow";
const std::string City::RES_WETHER_CLOUD = "ani/weather/cloud/cloud";
const std::string City::RES_WETHER_THUNDER_LIGHTING = "ani/weather/thunder/lighting/skeleton";
const std::string City::RES_WETHER_THUNDER_WARNING = "ani/weather/thunder/warning/skeleton";
const std::string City::RES_DEBUFF_BILIBILI = "ani/debuff/bilibili/skeleton";
const std::string City::RES_DEBUFF_FREEZE = "ani/debuff/freeze/skeleton";
const std::string City::RES_BUILDING_TRAPSPRING = "ani/building/trapspring/tanshe";
const std::string City::RES_BUILDING_TRAPBANANA = "ani/building/banana/skeleton";
const std::string City::RES_BUILDING_ACCELERATE = "ani/building/accelerate/skeleton";
const std::string City::RES_BUILDING_ENERGY_GIANT = "ani/building/giant/skeleton";
const std::string City::RES_BUILDING_ENERGY_ZRUSH = "ani/building/zrush/skeleton";

// Sound paths share no prefix constant, so moving the music folder means editing each line down to
// MUSIC_UI_GET_ITEM.
const std::string City::MUSIC_BGM_MAIN = "music/bgm_main";
const std::string City::MUSIC_BGM_GAME = "music/bgm_game";
const std::string City::MUSIC_NEW_RECORD = "music/game_new_record";
const std::string City::MUSIC_START_NORMAL = "music/game_start_normal";
const std::string City::MUSIC_START_PERFECT = "music/game_start_perfect";
const std::string City::MUSIC_HIT_EDGE = "music/game_hit_edge";
const std::string City::MUSIC_DESTORY_1 = "music/game_hit_build_1";
const std::string City::MUSIC_DESTORY_2 = "music/game_hit_build_2";
const std::string City::MUSIC_BOMB_FLY_OUT = "music/game_bomb_fly_out";
const std::string City::MUSIC_BOMB_HIT = "music/game_bomb_hit";
const std::string City::MUSIC_TRAP_SPRINGJUMP = "music/game_trap_spring";
const std::string City::MUSIC_TRAP_OBSTACLE = "music/game_trap_obstacle";
const std::string City::MUSIC_TRAP_BANANA = "music/game_trap_banana";
const std::string City::MUSIC_GAIN_ENERGY = "music/game_gain_energy";
const std::string City::MUSIC_BUFF_FREEZE = "music/game_buff_freeze";
const std::string City::MUSIC_BUFF_PALSY = "music/game_buff_palsy";
const std::string City::MUSIC_BUFF_SOAKING = "music/game_buff_soaking";
const std::string City::MUSIC_ITEM_DROP = "music/game_item_drop";
const std::string City::MUSIC_WEATHER_RAIN = "music/game_weather_rain";
const std::string City::MUSIC_WEATHER_SNOW = "music/game_weather_snow";
const std::string City::MUSIC_WEATHER_THUNDER = "music/game_item_thunder";
const std::string City::MUSIC_UI_OPEN = "music/ui_open";
const std::string City::MUSIC_UI_CLOSE = "music/ui_close";
const std::string City::MUSIC_UI_GET_GOLD = "music/ui_get_gold";
const std::string City::MUSIC_UI_GET_ITEM = "music/ui_get_item";
