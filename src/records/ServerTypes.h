#pragma once
// The enumerations and codes shared by the local server's requests, records and components.

// Request codes.
enum class ActionType {
    GM = 0,
    Login = 1000,
    Evolution = 1001,
    ChangeCity = 1002,
    SelectMonster = 1003,
    UpgradeMonster = 1004,
    FeedMonster = 1005,
    ComposeItem = 1006,
    GetOfflineGold = 1007,
    PropChange = 1008,
    BattleStart = 1009,
    BattleOver = 1010,
    ReadUserMsg = 1011,
    RecieveReward = 1012,
    Buy = 1013,
    OpeEgg = 1014,
    CheckGift = 1015,
    Guide = 1016,
};

struct ActionErrorCode {
    static constexpr int Common_Succeed = 0;
    static constexpr int Common_Error = 1;
    static constexpr int Common_TableInvalid = 2;
    static constexpr int Param_Invalid = 3;
    static constexpr int Save_Failed = 5;  // the store did not take the result; the request is undone
    static constexpr int LimitGold = 10001;
    static constexpr int LimitEnergy = 10002;
    static constexpr int LimitTool = 10003;
    static constexpr int LimitDiamond = 10004;
};

// What a property change is about.
enum class PropertyType {
    None = 0,
    Gold = 1,
    Diamond = 2,
    BaseMax = 3,
    Tool = 4,
    Monster = 5,
    City = 6,
    Upgrades = 7,
    Offline = 8,
    Battle = 9,
    Egg = 10,
    Shop = 11,
    Gift = 12,
    Guide = 13,
    WatchLimit = 14,
};

// Why a user message was made.
enum class DataChangeReason {
    NONE = 0,
    GM = 1,
    AD_DOUBLE = 2,
    GAME = 3,
    LOTTERY = 4,
    GOLD = 5,
    COMPOSE = 6,
    GIFT = 7,
    SHARE = 8,
    WATCH_VEDIO = 9,
};

enum class RewardType { None = 0, Gold = 1, Diamond = 2, Item = 3 };

// What a reward request asks for.
enum class RecieveRewardType {
    None = 0,
    Double = 1,
    Lottery = 2,
    Battle = 3,
    Gift = 4,
    ShareEgg = 5,
    Gold = 6,
    Diamond = 7
};

// The upgradeable attributes (the `type` of the upgrade rows).
enum class EvolutionType { None = 0, Strength = 1, Speed = 2, Gold = 3, Offline = 4 };

enum class EggOpeType { None = 0, OpenPos = 1, Start = 2, Speed = 3, Finish = 4, Share = 5 };
enum class EggState { Idle = 0, Running = 1, Finish = 2 };
enum class MsgType { None = 0, Normal = 1, Monster = 2, Egg = 3 };
enum class GuideType { Normal = 0, Offline = 1, Egg = 2, Like = 3 };
enum class ShopItemType { Egg = 1, Gold = 2 };
