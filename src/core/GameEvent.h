/*
 * Defines event names as compile-time C strings and gathers them in ALL, with no state or
 * behaviour of its own. A new event needs its constant, an entry in ALL and a larger array size.
 * Too many entries for the size fail to compile, but too few leave null pointers at the end, which
 * code walking through ALL would meet. The constants must stay above ALL, because its initializer
 * uses them.
 */
#pragma once
// The names of the game's events. A name equals its constant, except HIDE_CLOUD ("REMOVE_CLOUD")
// and WEATHER_THUNDER_LIGHTING ("THUNDER_LIGHTING").
#include <array>

struct GameEvent {
    // The constants are plain character pointers, so == between two of them compares addresses. A
    // name that arrives from elsewhere must be compared by its text.
    static constexpr const char* LOAD_END = "LOAD_END";
    // The names starting with Net run from here to NetGMRep. Most end in Rep, but NetMsgAnnounce
    // and NetPropChange do not, so the ending cannot be used to pick out the group.
    static constexpr const char* NetLoginRep = "NetLoginRep";
    static constexpr const char* NetEvolutionRep = "NetEvolutionRep";
    static constexpr const char* NetMsgAnnounce = "NetMsgAnnounce";
    static constexpr const char* NetPropChange = "NetPropChange";
    static constexpr const char* NetChangeCityRep = "NetChangeCityRep";
    // The text differs from UIUpdateMonster and GAME_MONSTER_CHANGE below; the three are separate
    // events, and listening to one does not cover the others.
    static constexpr const char* NetChangeMonsterRep = "NetChangeMonsterRep";
    static constexpr const char* NetUpgradeMonsterRep = "NetUpgradeMonsterRep";
    static constexpr const char* NetFeedMonsterRep = "NetFeedMonsterRep";
    static constexpr const char* NetComposeRep = "NetComposeRep";
    static constexpr const char* NetOfflineRep = "NetOfflineRep";
    static constexpr const char* NetBattleStartRep = "NetBattleStartRep";
    static constexpr const char* NetBattleOverRep = "NetBattleOverRep";
    static constexpr const char* NetRewardRep = "NetRewardRep";
    static constexpr const char* NetBuyGoodsRep = "NetBuyGoodsRep";
    static constexpr const char* NetEggRep = "NetEggRep";
    static constexpr const char* NetCheckGiftRep = "NetCheckGiftRep";
    static constexpr const char* NetGuideRep = "NetGuideRep";
    static constexpr const char* NetGMRep = "NetGMRep";
    // Distinct from NetPropChange, and the one name here that ends in Event; the suffix is part of
    // the text.
    static constexpr const char* UIPropChangeEvent = "UIPropChangeEvent";
    static constexpr const char* UIUpdateGold = "UIUpdateGold";
    static constexpr const char* UIUpdateDiamond = "UIUpdateDiamond";
    // Four names deal in the word "offline": NetOfflineRep, this one, UIRefreshOfflineGold and
    // CLICK_OFFLINE. Their texts are unrelated, so each has to be registered by itself.
    static constexpr const char* UIUpdateOffline = "UIUpdateOffline";
    static constexpr const char* UIRefreshOfflineGold = "UIRefreshOfflineGold";
    static constexpr const char* UIUpdateVideo = "UIUpdateVideo";
    static constexpr const char* UIGoldLimit = "UIGoldLimit";
    static constexpr const char* UIDiamondLimit = "UIDiamondLimit";
    static constexpr const char* UIUpdateCity = "UIUpdateCity";
    static constexpr const char* UIUpdateMonster = "UIUpdateMonster";
    static constexpr const char* UIUpdateEgg = "UIUpdateEgg";
    static constexpr const char* UIUpdateTool = "UIUpdateTool";
    static constexpr const char* UIMonsterTip = "UIMonsterTip";
    static constexpr const char* UIEggTip = "UIEggTip";
    static constexpr const char* UIMonsterUpgradeTip = "UIMonsterUpgradeTip";
    static constexpr const char* UIEggFinishTip = "UIEggFinishTip";
    static constexpr const char* UIMainActionOver = "UIMainActionOver";
    static constexpr const char* UIOnTouchMonsterCell = "UIOnTouchMonsterCell";
    // From here on the names are in capitals with underscores, like LOAD_END. Case is part of the
    // text in an exact comparison.
    static constexpr const char* GAME_START = "GAME_START";
    static constexpr const char* GAME_RESET = "GAME_RESET";
    static constexpr const char* GAME_MONSTER_CHANGE = "GAME_MONSTER_CHANGE";
    static constexpr const char* GAME_CITY_CHANGE = "GAME_CITY_CHANGE";
    static constexpr const char* GAME_BEST_DISTANCE = "GAME_BEST_DISTANCE";
    static constexpr const char* GAME_FINAL_RUSH_OVER = "GAME_FINAL_RUSH_OVER";
    static constexpr const char* GAME_SKILL_ENERGY = "GAME_SKILL_ENERGY";
    static constexpr const char* GAME_SKILL_START = "GAME_SKILL_START";
    // This text is also the beginning of WEATHER_CHANGE_TIP_IN, so names must be compared in full,
    // not by prefix.
    static constexpr const char* WEATHER_CHANGE = "WEATHER_CHANGE";
    static constexpr const char* WEATHER_CHANGE_TIP_IN = "WEATHER_CHANGE_TIP_IN";
    // The text lacks the WEATHER_ prefix of its constant, so a filter on that prefix misses this
    // event. Using the constant avoids the difference.
    static constexpr const char* WEATHER_THUNDER_LIGHTING = "THUNDER_LIGHTING";
    // Also the beginning of BOMB_TWINKLE_END, so a prefix test would take the end event for this
    // one.
    static constexpr const char* BOMB_TWINKLE = "BOMB_TWINKLE";
    static constexpr const char* BOMB_TWINKLE_END = "BOMB_TWINKLE_END";
    static constexpr const char* BOMB_HIT_END = "BOMB_HIT_END";
    static constexpr const char* SHOW_CLOUD = "SHOW_CLOUD";
    // The counterpart of SHOW_CLOUD by constant, but not by text: a search of logged names for
    // HIDE_CLOUD finds nothing.
    static constexpr const char* HIDE_CLOUD = "REMOVE_CLOUD";
    static constexpr const char* DROP_ITEM = "DROP_ITEM";
    static constexpr const char* SHOW_GUIDE_HAND = "SHOW_GUIDE_HAND";
    static constexpr const char* SHOW_GUIDE_CTRL = "SHOW_GUIDE_CTRL";
    static constexpr const char* SHOW_BAR_RED = "SHOW_BAR_RED";
    static constexpr const char* REQUEST_AD_RESULT = "REQUEST_AD_RESULT";
    // The last entry of ALL as well; one more name after it raises the array size from 59 to 60.
    static constexpr const char* CLICK_OFFLINE = "CLICK_OFFLINE";

    // Every name above, for listeners that follow all of them (the server console).
    static constexpr std::array<const char*, 59> ALL = {
        LOAD_END,
        NetLoginRep,
        NetEvolutionRep,
        NetMsgAnnounce,
        NetPropChange,
        NetChangeCityRep,
        NetChangeMonsterRep,
        NetUpgradeMonsterRep,
        NetFeedMonsterRep,
        NetComposeRep,
        NetOfflineRep,
        NetBattleStartRep,
        NetBattleOverRep,
        NetRewardRep,
        NetBuyGoodsRep,
        NetEggRep,
        NetCheckGiftRep,
        NetGuideRep,
        NetGMRep,
        UIPropChangeEvent,
        UIUpdateGold,
        UIUpdateDiamond,
        UIUpdateOffline,
        UIRefreshOfflineGold,
        UIUpdateVideo,
        UIGoldLimit,
        UIDiamondLimit,
        UIUpdateCity,
        UIUpdateMonster,
        UIUpdateEgg,
        UIUpdateTool,
        UIMonsterTip,
        UIEggTip,
        UIMonsterUpgradeTip,
        UIEggFinishTip,
        UIMainActionOver,
        UIOnTouchMonsterCell,
        GAME_START,
        GAME_RESET,
        GAME_MONSTER_CHANGE,
        GAME_CITY_CHANGE,
        GAME_BEST_DISTANCE,
        GAME_FINAL_RUSH_OVER,
        GAME_SKILL_ENERGY,
        GAME_SKILL_START,
        WEATHER_CHANGE,
        WEATHER_CHANGE_TIP_IN,
        WEATHER_THUNDER_LIGHTING,
        BOMB_TWINKLE,
        BOMB_TWINKLE_END,
        BOMB_HIT_END,
        SHOW_CLOUD,
        HIDE_CLOUD,
        DROP_ITEM,
        SHOW_GUIDE_HAND,
        SHOW_GUIDE_CTRL,
        SHOW_BAR_RED,
        REQUEST_AD_RESULT,
        CLICK_OFFLINE,
    };
};
