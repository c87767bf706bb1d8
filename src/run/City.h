#pragma once
// Fixed values of the run, the city and its art. Only DELTA_TIME changes while the game runs (the
// main loop stores each frame's scaled time in it) and the debug switches, which the developer
// panel flips. Units: design pixels (100 to a world unit), seconds and degrees unless noted.
#include "table/GameCfg.h"

#include <string>

struct City {
    // ======== debug switches (developer panel) ========
    static bool DEBUG_INFO;  // battle screen shows its debug text
    static bool MAP_SCROLL_TEST;
    static bool MAP_TOUCH_TEST;
    static bool DEBUG_STOP_AUTOMOVE;  // the city map does not move the monster
    static bool DEBUG_DAMAGE_BUILDING;
    static bool DEBUG_MONSTER_SET_POS;  // the city map does not move the monster
    static bool DEBUG_SPEED_UP;         // the battle manager runs DEBUG_SPEED_UP_TIMES steps a frame
    static int DEBUG_SPEED_UP_TIMES;

    // ======== grid and generation ========
    static constexpr int GRID_LINE = 16;                                // lines per stage
    static constexpr int GRID_COL = 32;                                 // columns of the normal camera width
    static constexpr int GRID_COL_MAX = 52;                             // columns per stage (the widest camera)
    static constexpr int GRID_SIZE = GameCfg::SCREEN_WIDTH / GRID_COL;  // cell edge: 23, not 23.4
    static constexpr int BUILING_BIG[2] = {3, 4};                       // per stage, upper bound excluded
    static constexpr int BUILING_SMALL[2] = {8, 13};
    static constexpr int BUILING_TREE[2] = {9, 15};
    static constexpr int BUILING_ETC[2] = {3, 4};
    static constexpr float BUILING_GIANT = 1.3f;  // growth of a giant-energy gap after each placement
    static constexpr float BUILING_Z = 1.3f;      // the same for dash energy

    // ======== drops ========
    static constexpr int DROP_COUNT = 15;
    static constexpr int DROP_DISTANCE[DROP_COUNT] = {300,   600,   1000,  1500,  2300,  3500,  5200, 7500,
                                                      10500, 14300, 19000, 24600, 31200, 38900, 47800};
    static constexpr int DROP_CHANCE[DROP_COUNT] = {200, 100, 100, 100, 50, 50, 50, 50, 20, 20, 20, 10, 10, 10, 10};
    // Fixed drops of a player's first runs: "distance_itemId" pairs joined by commas.
    static const std::string DROP_FIXED_ITEMS[3];

    // ======== run speed and time ========
    static float DELTA_TIME;                         // seconds of this run step; 0.016 until loaded
    static constexpr float EXTRA_RATIO = 0.5f;       // factor on the upgrade overflow
    static constexpr int SPEED_BASE = 120;           // pixels per second at speed factor 1
    static constexpr int SPEED_MAX = 1200;           // top-speed cap before angle and dash factors
    static constexpr int TIME_MAX = 30;              // cap of the normal run length
    static constexpr float TIME_RUSH = 3.0f;         // the start dash
    static constexpr float TIME_GAME = 8.0f;         // normal run length at power factor 1
    static constexpr float GAME_OVER_WATING = 2.0f;  // from the end of the final rush to the report
    static constexpr float RUSH_SPEED_POWER = 1.5f;
    static constexpr float ARROW_RATIO = 0.5f;      // the most a straight start adds to the speed
    static constexpr int HIT_EDGE_REDUCE = 200;     // milliseconds of budget lost per edge hit
    static constexpr float SPEED_LESS_TIME = 0.3f;  // last share of the budget that slows down

    // ======== effects and pools ========
    static constexpr int MAX_CLOUD_CACHE = 30;
    static constexpr int MAX_IMPACT_CACHE = 100;
    static constexpr int MAX_EXPLODE_CACHE = 10;
    static constexpr int MAX_RUSH_CACHE = 100;
    static constexpr int MAX_COIN_CACHE = 100;
    static constexpr int MAX_GHOST_CACHE = 20;
    static constexpr float COIN_OUT_SPEED = 15.0f;
    static constexpr float COIN_SPEED = 35.0f;
    static constexpr float SKILL_GHOST_INITFADE = 0.9f;
    static constexpr float SKILL_GHOST_FADETIME = 0.3f;
    static constexpr float SKILL_GHOST_SCALE = 1.6f;
    static constexpr float SKILL_GHOST_SCALE_FINAL = 0.5f;

    // ======== other game values ========
    static constexpr int COLLECT_TIME = 14400;  // seconds; the main screen's collect button
    static constexpr int SKILL_ENERGY = 3;      // energy units that fill a skill
    static constexpr float AD_LOAD_TIME = 2.0f;
    static constexpr float AD_WAITING = 10.0f;

    // ======== skills and traps ========
    static constexpr float SKILL_GIANT_MONSTER_SCALE_TIEM = 0.4f;
    static constexpr float SKILL_GIANT_MONSTER_REDUCE_TIEM = 0.4f;
    static constexpr int SKILL_GIANT_MONSTER_REDUCE_NUM = 3;
    static constexpr int SKILL_GIANT_MONSTER_BIG_NUM = 3;
    static constexpr float SKILL_GIANT_CAMERA_TIME = 0.9f;
    static constexpr float SKILL_GIANT_LASTS = 5.0f;
    static constexpr float SKILL_JUMP_UP_TIME = 0.4f;
    static constexpr float SKILL_JUMP_DOWN_TIME = 0.05f;
    static constexpr float SKILL_JUMP_BODY_SCALE = 2.5f;
    static constexpr float SKILL_JUMP_SHADDOW_SCALE = 0.5f;
    static constexpr float SKILL_JUMP_HEIGHT = 2.0f;
    static constexpr float SKILL_BEFORE_TIME = 0.15f;
    static constexpr float SKILL_BEFORE_SCALE = 0.5f;
    static constexpr float SKILL_Y_TIME = 0.1f;
    static constexpr float SKILL_Y_SCALE = 2.9f;
    static constexpr float SKILL_FINALLY_TIME = 0.1f;
    static constexpr float SKILL_FINALLY_SCALE = 0.1f;
    static constexpr float SKILL_JUMP_RATE = 0.33f;
    static constexpr float SKILL_JUMP_DISTANCE = 300.0f;
    static constexpr float SKILL_ROTATE_SEEPD = 10.0f;
    static constexpr float SKILL_ROTATE_TIME = 3.0f;
    static constexpr float SKILL_ROTATE_SLOWER = 0.8f;
    static constexpr float SKILL_ACC_TIME = 0.01f;
    static constexpr float SKILL_RETARD_TIME = 0.03f;
    static constexpr float SKILL_FIXED_SPEED = 400.0f;
    static constexpr float SKILL_ACC_RATE = 0.3f;
    static constexpr float SKILL_ACC_CONTINUED = 1.0f;
    static constexpr float SKILL_FINAL_UP_TIME = 0.65f;
    static constexpr float SKILL_FINAL_DOWN_TIME = 0.01f;
    static constexpr float SKILL_FINAL_BODY_SCALE = 1.3f;
    static constexpr float SKILL_FINAL_SHADOW_SCALE = 0.5f;
    static constexpr float SKILL_FINAL_HEIGHT = 2.5f;  // the leap's top stays below the run's top bar
    static constexpr float FINAL_BEFORE_TIME = 0.5f;
    static constexpr float FINAL_BEFORE_SCALE = 0.5f;
    static constexpr float FINAL_Y_TIME = 0.03f;
    static constexpr float FINAL_Y_SCALE = 2.0f;
    static constexpr float FINAL_FINALLY_TIME = 0.02f;
    static constexpr float FINAL_FINALLY_SCALE = 0.1f;

    // ======== bomb ========
    static constexpr float BOMB_SPEED = 0.2f;
    static constexpr float BOMB_HITING_SPEED = 0.13f;
    static constexpr float BOMB_HIT_DISTANCE = 4.0f;
    static constexpr int BOMB_SCALE_FRAME = 3;
    static constexpr float BOMB_SCALE = 0.1f;
    static constexpr float BOMB_AREA = 0.5f;
    static constexpr float BOMB_AREA_OFFSET = 0.05f;

    // ======== weather and debuffs ========
    static constexpr float WEATHER_REDUCE = 0.5f;
    static constexpr float WEATHER_PERCENT = 50.0f;
    static constexpr float WEATHER_HEAVY_LASTS = 5.0f;
    static constexpr float WEATHER_HEAVY_INTERVAL = 5.0f;
    static constexpr float WEATHER_MASK_FADE = 0.5f;
    static constexpr float WEATHER_MASK_ALPHA = 0.2f;
    static constexpr int WEATHER_THNUNDER_FLASH_COUNT = 3;
    static constexpr float WEATHER_THNUNDER_FLASH_TIME = 0.07f;
    static constexpr float WEATHER_THNUNDER_MASK_ALPHA = 0.3f;
    static constexpr int RAIN_COUNT_NORMAL = 20;
    static constexpr int RAIN_COUNT_HEAVY = 100;
    static constexpr float RAIN_DROP_SCALE = 2.5f;  // the drop pictures read as streaks at the run's zoom
    static constexpr int SNOW_COUNT_NORMAL = 20;
    static constexpr int SNOW_COUNT_HEAVY = 100;
    static constexpr float SNOW_FADE_SPEED = 0.05f;
    static constexpr float SNOW_LASTES_TIME = 2.0f;
    static constexpr float FREEZE_LASTES_TIME = 1.0f;
    static constexpr float THUNDER_OUTSIDE_TIME[2] = {10.0f, 20.0f};
    static constexpr int THUNDER_AREA[2] = {8, 4};
    static constexpr float WEATHER_THUNDER_SHOCK_LASTS = 0.8f;
    static constexpr float WEATHER_THUNDER_PALSY_LASTS = 4.0f;

    // ======== monster and arrow ========
    static constexpr float MONSTER_SCALE = 0.25f;
    static constexpr float SHADDOW_SCALE = 0.45f;  // width; the height scale is twice this
    static constexpr float MONSTER_PERFECT_SCALE = 0.5f;
    static constexpr int ARROW_POS = 350;      // of a 1334-pixel design screen
    static constexpr int ARROW_SPEED = 120;    // degrees per second
    static constexpr int ARROW_ROTATION = 40;  // degrees each side
    static constexpr float ARROW_SCALE = 1.0f;

    // ======== layout ========
    static constexpr int GROUND_NUM = 6;
    static constexpr int GROUND_START_HEIGHT = 1000;

    // ======== depth layers (x 0.01 = local z, or a drawing order) ========
    static constexpr int Z_GROUND = 1;
    static constexpr int Z_MONSTER = 29800;
    static constexpr int Z_EFFECT = 29900;
    static constexpr int Z_TOP = 30000;
    static constexpr int Z_MAX = 40000;

    // ======== resource paths ========
    static const std::string RES_CITY_COMMON;
    static const std::string RES_CITY_OTHER_PATH;
    static const std::string RES_COIN;
    static const std::string RES_RUSH;
    static const std::string RES_WHITE;
    static const std::string RES_ICON_MONSTER;
    static const std::string RES_SPINE_MONSTER;
    static const std::string RES_SPINE_EFFECT;
    static const std::string RES_SPINE_FINAL;
    static const std::string RES_SPINE_IMPACT;
    static const std::string RES_SPINE_INCUBATION;
    static const std::string RES_SPINE_CITY_FIRE;
    static const std::string RES_SPINE_GUIDE;
    static const std::string RES_SPINE_HEART;
    static const std::string RES_SPINE_GOLD;
    static const std::string RES_SPINE_EGGTIME;
    static const std::string RES_SPINT_WAITING;
    static const std::string RES_SPINE_BGEFFECT;
    static const std::string RES_SPINE_NEWCITY;
    static const std::string RES_EFFECT_EXPLODE;
    static const std::string RES_EFFECT_BOMB;
    static const std::string RES_EFFECT_SMOKE;
    static const std::string RES_EFFECT_BANANA;
    static const std::string RES_EFFECT_PERFECT;
    static const std::string RES_EFFECT_SPEED_LEFT;
    static const std::string RES_EFFECT_SPEED_RIGHT;
    static const std::string RES_EFFECT_BIGSMOKE;
    static const std::string RES_WETHER_RAIN;
    static const std::string RES_WETHER_RAIN_NAME_1;
    static const std::string RES_WETHER_RAIN_NAME_2;
    static const std::string RES_WETHER_SNOW;
    static const std::string RES_WETHER_CLOUD;
    static const std::string RES_WETHER_THUNDER_LIGHTING;
    static const std::string RES_WETHER_THUNDER_WARNING;
    static const std::string RES_DEBUFF_BILIBILI;
    static const std::string RES_DEBUFF_FREEZE;
    static const std::string RES_BUILDING_TRAPSPRING;
    static const std::string RES_BUILDING_TRAPBANANA;
    static const std::string RES_BUILDING_ACCELERATE;
    static const std::string RES_BUILDING_ENERGY_GIANT;
    static const std::string RES_BUILDING_ENERGY_ZRUSH;

    // ======== sounds ========
    static const std::string MUSIC_BGM_MAIN;
    static const std::string MUSIC_BGM_GAME;
    static const std::string MUSIC_NEW_RECORD;
    static const std::string MUSIC_START_NORMAL;
    static const std::string MUSIC_START_PERFECT;
    static const std::string MUSIC_HIT_EDGE;
    static const std::string MUSIC_DESTORY_1;
    static const std::string MUSIC_DESTORY_2;
    static const std::string MUSIC_BOMB_FLY_OUT;
    static const std::string MUSIC_BOMB_HIT;
    static const std::string MUSIC_TRAP_SPRINGJUMP;
    static const std::string MUSIC_TRAP_OBSTACLE;
    static const std::string MUSIC_TRAP_BANANA;
    static const std::string MUSIC_GAIN_ENERGY;
    static const std::string MUSIC_BUFF_FREEZE;
    static const std::string MUSIC_BUFF_PALSY;
    static const std::string MUSIC_BUFF_SOAKING;
    static const std::string MUSIC_ITEM_DROP;
    static const std::string MUSIC_WEATHER_RAIN;
    static const std::string MUSIC_WEATHER_SNOW;
    static const std::string MUSIC_WEATHER_THUNDER;
    static const std::string MUSIC_UI_OPEN;
    static const std::string MUSIC_UI_CLOSE;
    static const std::string MUSIC_UI_GET_GOLD;
    static const std::string MUSIC_UI_GET_ITEM;
};
