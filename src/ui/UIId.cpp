/*
 * Translates window ids to names and back through one table indexed by the enum's value.
 */
#include "ui/UIId.h"

#include <array>

namespace {
// The order must match UIId, and the size must be its last value plus one. A size larger than the
// list would leave null pointers at the end.
constexpr std::array<const char*, 29> names = {
    "None",          "Loading",    "Main",          "Shop",           "Battle",     "CommonPop",
    "CommonTip",     "NetLoading", "Setting",       "Monster",        "Egg",        "City",
    "SuperReward",   "NewCityTip", "NewMonsterTip", "ProgressReward", "Upgrade",    "FoodSource",
    "PropSynthesis", "FoodInfo",   "Gift",          "TestVedio",      "MainExtend", "WatchVedio",
    "Debug",         "AdLoading",  "JewelCD",       "Like",           "Guide",
};
}  // namespace

// A value outside the table gives "Unknown".
const char* UIIdName(UIId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < int(names.size()) ? names[size_t(i)] : "Unknown";
}

std::optional<UIId> UIIdFromName(std::string_view name) {
    // The search starts at 1, so "None" is not accepted as a name. The match is exact, including
    // upper and lower case.
    for (size_t i = 1; i < names.size(); ++i)
        if (name == names[i]) return static_cast<UIId>(i);
    return std::nullopt;
}

std::string UIIdNames() {
    std::string list;
    for (size_t i = 1; i < names.size(); ++i) list += (i > 1 ? ", " : "") + std::string(names[i]);
    return list;
}
