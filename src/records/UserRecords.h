/*
 * Holds the user's data as plain structs, each of which lists its stored members once in Fields().
 * RecordJson picks up that list through its Described concept and derives reading, writing and
 * direct text output from it, so nested records and lists of records need no code of their own.
 * The defaults given here matter to stored data: they are what an absent or null member reads as
 * through ReadFields. A member left out of Fields() compiles but is neither stored nor sent.
 */
#pragma once
// The records the user's components keep and send to the client. Their JSON members carry the
// field names; every integer the balances can reach is 64-bit.
#include "records/IntMap.h"
#include "records/RecordJson.h"
#include "records/ServerTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A fresh record starts at level 1, so text without a level reads as level 1.
struct MonsterInfo {
    int id = 0;
    int level = 1;
    std::vector<int> feeded;  // fed slots of the current level
    bool isNew = false;

    // The order here is the order of the text. The quoted name is the stored key: renaming the C++
    // member alone is harmless, but changing the string makes existing text read as the default.
    static constexpr auto Fields() {
        using R = MonsterInfo;
        // Each Field deduces its own member type, so a tuple can mix int, bool and lists, where an
        // array could not.
        return std::tuple{Field{"id", &R::id}, Field{"level", &R::level}, Field{"feeded", &R::feeded},
                          Field{"isNew", &R::isNew}};
    }
    // Compares all members, and the fed slots in order, so {1, 2} differs from {2, 1}.
    friend bool operator==(const MonsterInfo&, const MonsterInfo&) = default;
};

// Small enough to be kept as a list in UserExtraInfo::cityOwns, where id tells the entries apart.
struct CityInfo {
    int id = 0;
    bool success = false;  // completed at least once
    int hisDistance = 0;   // best distance run in it

    static constexpr auto Fields() {
        using R = CityInfo;
        return std::tuple{Field{"id", &R::id}, Field{"success", &R::success}, Field{"hisDistance", &R::hisDistance}};
    }
    friend bool operator==(const CityInfo&, const CityInfo&) = default;
};

struct EggInfo {
    int id = 0;
    // Both times are plain members, not optionals, so they are written whatever the state is.
    DateTime startTime;
    DateTime endTime;
    EggState state = EggState::Idle;
    // An absent index reads as -1, so it cannot be mistaken for index 0.
    int index = -1;  // the incubator
    bool isNew = false;
    std::int64_t reduceTime = 0;  // seconds of incubation taken off by videos

    // The enum state and the two times need no special handling here: the overload for each
    // member's type turns them into an integer and ISO 8601 texts.
    static constexpr auto Fields() {
        using R = EggInfo;
        return std::tuple{Field{"id", &R::id},
                          Field{"startTime", &R::startTime},
                          Field{"endTime", &R::endTime},
                          Field{"state", &R::state},
                          Field{"index", &R::index},
                          Field{"isNew", &R::isNew},
                          Field{"reduceTime", &R::reduceTime}};
    }
    friend bool operator==(const EggInfo&, const EggInfo&) = default;
};

struct ItemInfo {
    int id = 0;
    std::int64_t num = 0;  // never below 0

    static constexpr auto Fields() {
        using R = ItemInfo;
        return std::tuple{Field{"id", &R::id}, Field{"num", &R::num}};
    }
    // ReadFields calls this on the fresh record before moving anything out, so a negative count
    // throws and leaves the target as it was. Inside a bag the message becomes "bagItems: num: a
    // count below 0". It runs on reading alone; code that lowers num must keep the rule itself.
    void OnRead() const {
        if (num < 0) throw RecordReadError("num: a count below 0");
    }
    friend bool operator==(const ItemInfo&, const ItemInfo&) = default;
};

// The type decides how the other two are understood: type Item with value 12 and num 3 means three
// of item 12, while for Gold the amount is in value.
struct RewardInfo {
    RewardType type = RewardType::None;
    std::int64_t value = 0;  // the amount of gold or diamonds, or the item id
    int num = 0;             // the count of items

    static constexpr auto Fields() {
        using R = RewardInfo;
        return std::tuple{Field{"type", &R::type}, Field{"value", &R::value}, Field{"num", &R::num}};
    }
    friend bool operator==(const RewardInfo&, const RewardInfo&) = default;
};

// A notice the client shows or acknowledges.
struct DataMsgInfo {
    int id = 0;
    // Stored by number, 1 for Gold, so renumbering PropertyType would change the meaning of stored
    // notices.
    PropertyType proType = PropertyType::None;
    int etcId = 0;
    std::int64_t changeV = 0;
    std::int64_t currentV = 0;
    // Being an int, it takes a cast to compare with the enum, and it keeps numbers the enum does
    // not name.
    int reason = 0;  // a DataChangeReason
    int reasonEtc = 0;
    std::string extra;

    static constexpr auto Fields() {
        using R = DataMsgInfo;
        return std::tuple{Field{"id", &R::id},
                          Field{"proType", &R::proType},
                          Field{"etcId", &R::etcId},
                          Field{"changeV", &R::changeV},
                          Field{"currentV", &R::currentV},
                          Field{"reason", &R::reason},
                          Field{"reasonEtc", &R::reasonEtc},
                          Field{"extra", &R::extra}};
    }
    friend bool operator==(const DataMsgInfo&, const DataMsgInfo&) = default;
};

// One property change: a balance in decimal, or the JSON text of a UserExtraInfo.
struct PropInfo {
    PropertyType propType = PropertyType::None;
    // The propType tells which form this is. A record's JSON text is a string inside JSON here, so
    // its quotes are escaped in the outer text and it needs a second parse after reading.
    std::string value;

    static constexpr auto Fields() {
        using R = PropInfo;
        return std::tuple{Field{"propType", &R::propType}, Field{"value", &R::value}};
    }
    friend bool operator==(const PropInfo&, const PropInfo&) = default;
};

// The client's view of the base data.
struct UserBaseInfo {
    std::string name;
    // A balance of 0 is still written, as these members are not optional.
    std::int64_t gold = 0;
    std::int64_t diamond = 0;
    int loginDay = 0;

    static constexpr auto Fields() {
        using R = UserBaseInfo;
        return std::tuple{Field{"name", &R::name}, Field{"gold", &R::gold}, Field{"diamond", &R::diamond},
                          Field{"loginDay", &R::loginDay}};
    }
};

// The client's view of the components. Each component fills its own members; the lists, maps and
// date-times of the others stay null and are left out of the text.
struct UserExtraInfo {
    // The plain numbers and flags are written even when no component filled them, so a 0 or false
    // in the text does not show whether it was set.
    bool guideOver = false;
    int guideIndex = 0;
    int showLikeTime = 0;
    int showLikePlayNum = 0;
    bool guideOffline = false;
    bool guideEgg = false;
    int curMonster = 0;
    // Unset and empty differ: an unset list is left out of the text, while an empty one is written
    // as [] and tells the reader there are none.
    std::optional<std::vector<MonsterInfo>> monsterOwns;
    std::optional<std::vector<EggInfo>> eggList;
    int openedNum = 0;
    int cacheEggId = 0;
    std::int64_t offlineGold = 0;
    // Optional because a time has no natural empty value to write; test it before use.
    std::optional<DateTime> lastCollectTime;
    std::optional<DateTime> realRefreshTime;
    std::optional<DateTime> lastGetJewelWatchTime;
    std::optional<DateTime> lastAccHatchWatchTime;
    int limitWatchTime = 0;
    int curCity = 0;
    std::optional<std::vector<CityInfo>> cityOwns;
    int gameTotal = 0;
    int finishedTotal = 0;
    int superProgress = 0;
    // Written as an object with number keys in insertion order, such as {"3":5,"1":2}; reading it
    // back keeps that order.
    std::optional<IntMap> damages;
    std::optional<IntMap> upgrades;
    std::optional<std::vector<ItemInfo>> bagItems;
    std::optional<std::vector<int>> buyGoods;
    std::optional<std::vector<RewardInfo>> giftList;

    // All 27 members are listed, and FIELD_COUNT takes the room to reserve from this list. A new
    // member needs its declaration above and an entry here; placing the entry elsewhere moves it
    // in the text but does not affect reading, which looks members up by name.
    static constexpr auto Fields() {
        using R = UserExtraInfo;
        return std::tuple{Field{"guideOver", &R::guideOver},
                          Field{"guideIndex", &R::guideIndex},
                          Field{"showLikeTime", &R::showLikeTime},
                          Field{"showLikePlayNum", &R::showLikePlayNum},
                          Field{"guideOffline", &R::guideOffline},
                          Field{"guideEgg", &R::guideEgg},
                          Field{"curMonster", &R::curMonster},
                          Field{"monsterOwns", &R::monsterOwns},
                          Field{"eggList", &R::eggList},
                          Field{"openedNum", &R::openedNum},
                          Field{"cacheEggId", &R::cacheEggId},
                          Field{"offlineGold", &R::offlineGold},
                          Field{"lastCollectTime", &R::lastCollectTime},
                          Field{"realRefreshTime", &R::realRefreshTime},
                          Field{"lastGetJewelWatchTime", &R::lastGetJewelWatchTime},
                          Field{"lastAccHatchWatchTime", &R::lastAccHatchWatchTime},
                          Field{"limitWatchTime", &R::limitWatchTime},
                          Field{"curCity", &R::curCity},
                          Field{"cityOwns", &R::cityOwns},
                          Field{"gameTotal", &R::gameTotal},
                          Field{"finishedTotal", &R::finishedTotal},
                          Field{"superProgress", &R::superProgress},
                          Field{"damages", &R::damages},
                          Field{"upgrades", &R::upgrades},
                          Field{"bagItems", &R::bagItems},
                          Field{"buyGoods", &R::buyGoods},
                          Field{"giftList", &R::giftList}};
    }
};
