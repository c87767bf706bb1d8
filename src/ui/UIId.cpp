#include "ui/UIId.h"

#include <array>

const char* UIIdName(UIId id)
{
    static constexpr std::array<const char*, 29> names = {
        "None", "Loading", "Main", "Shop", "Battle", "CommonPop", "CommonTip", "NetLoading", "Setting", "Monster",
        "Egg", "City", "SuperReward", "NewCityTip", "NewMonsterTip", "ProgressReward", "Upgrade", "FoodSource",
        "PropSynthesis", "FoodInfo", "Gift", "TestVedio", "MainExtend", "WatchVedio", "Debug", "AdLoading",
        "JewelCD", "Like", "Guide",
    };
    const int i = static_cast<int>(id);
    return i >= 0 && i < int(names.size()) ? names[size_t(i)] : "Unknown";
}
