#pragma once
// Window identities and layers.
#include <optional>
#include <string>
#include <string_view>

// Every screen, pop-up and overlay of the game.
enum class UIId {
    None = 0,
    Loading = 1,
    Main = 2,
    Shop = 3,
    Battle = 4,
    CommonPop = 5,
    CommonTip = 6,
    NetLoading = 7,
    Setting = 8,
    Monster = 9,
    Egg = 10,
    City = 11,
    SuperReward = 12,
    NewCityTip = 13,
    NewMonsterTip = 14,
    ProgressReward = 15,
    Upgrade = 16,
    FoodSource = 17,
    PropSynthesis = 18,
    FoodInfo = 19,
    Gift = 20,
    TestVedio = 21,
    MainExtend = 22,
    WatchVedio = 23,
    Debug = 24,
    AdLoading = 25,
    JewelCD = 26,
    Like = 27,
    Guide = 28,
};

// The enum's name ("Main"), for log lines; the number as text for an unknown value.
const char* UIIdName(UIId id);
// The id whose enum name is `name` ("Monster"); none for another text or "None".
std::optional<UIId> UIIdFromName(std::string_view name);
// Every id's name but None, comma-separated, for messages that say what is allowed.
std::string UIIdNames();

// The layer of a window; its sorting order on the root comes from GetSortOrderByType.
enum class UIType { Base = 0, Normal = 1, Pop = 2, Tip = 3, Top = 4, Bg = 5 };
