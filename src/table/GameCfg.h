#pragma once
// Fixed settings that are part of the game itself, not of any table file.
#include <string>

struct GameCfg {
    // ---- switches for development ----
    static constexpr bool CLOSE_GUIDE = false;      // true: every user's guide counts as finished
    static constexpr int TEST_VEDIO_TIME = 1;       // seconds the test video window counts down
    static constexpr bool OPEN_VEDIO_TEST = false;  // true: the test window replaces rewarded videos
    static constexpr bool BATTLE_SUCCESS = false;   // true: every run reaches the city's distance
    static constexpr bool LOGIN_SDK = true;         // the backend login always logs in

    // ---- design screen ----
    static constexpr int SCREEN_WIDTH = 750;
    static constexpr int SCREEN_HEIGHT = 1334;

    // ---- economy and progression ----
    static constexpr int GIFT_REFRESH_NUM = 3;    // runs started between two gift refreshes
    static constexpr int SHOP_GOLD_MULTIPLE = 5;  // multiplier of the level-up maximum cost
    static constexpr int OFFLINE_SPACE = 10;      // seconds of one offline period
    static constexpr int SUPER_PROGRESS = 5;      // finished runs that fill the super reward
    static constexpr int MONSTER_MAX_LEVEL = 6;
    static constexpr int EGG_POS_MAX = 3;  // incubators
    static constexpr int GUIDE_MAX = 2;    // steps of the normal guide

    // ---- adverts and videos ----
    static constexpr float BANNER_TIMER = 3.0f;      // seconds between two banner requests
    static constexpr int WATCH_GET_DIAMOND = 100;    // diamonds a rewarded video pays
    static constexpr int WATCH_REDUCE_TIME = 14400;  // incubation seconds a video takes off
    static constexpr int WATCH_VIDEO_LIMIT = 5;      // diamond videos per day
    static constexpr int WATCH_VIDEO_CD = 300;       // seconds between two rewarded videos

    // ---- rating prompts (city numbers count from 1 in id order) ----
    static constexpr int FIRST_TIP_CITY = 3;
    static constexpr int FIRST_TIP_PLAY_NUM = 1;
    static constexpr int SECOND_TIP_CITY = 5;
    static constexpr int SECOND_TIP_PLAY_NUM = 1;

    // ---- picture paths ----
    static constexpr const char* GOLD_ICON_PATH = "ui://Common/icon_gold";
    static constexpr const char* MON_ICON_PATH = "icon/monster/";
    static constexpr const char* MON_NAME_PATH = "icon/monsterName/";
    static constexpr const char* MON_NAME_PATH_2 = "icon/monsterName_2/";
    static constexpr const char* CITY_ICON_PATH = "icon/city/";
    static constexpr const char* ITEM_ICON_PATH = "icon/item/";
    static constexpr const char* EGG_ICON_PATH = "icon/egg/";
    static constexpr const char* EGG_ICON_PATH_2 = "icon/eggBig/";

    // ---- store and social pages: settings of the build, empty until the app sets them ----
    static inline std::string GP_URL;
    static inline std::string IOS_URL;
    static inline std::string INS_URL;
    static inline std::string FB_URL;
    static inline std::string TWITTER_URL;
};
