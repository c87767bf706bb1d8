/*
 * Pays out rewards that wait for a decision of the player: the last run's rewards, the gift offer,
 * an egg to share and diamonds for a video. RecieveReward picks the payer by type, and the payers
 * report what they gave through list. A pending list is cleared once it is paid, which is what
 * stops a second payment. The gift offer has its own cycle: CheckGiftList draws it when the
 * refresh counter is full, and PayGift empties it.
 */
#include "server/CompReward.h"

#include "rules/LotteryControl.h"
#include "rules/ShopControl.h"
#include "server/CompBattle.h"
#include "server/CompEgg.h"
#include "server/CompOffline.h"
#include "server/CompUpgrade.h"
#include "server/LocalUser.h"
#include "table/GameCfg.h"

#include <algorithm>

bool CompReward::RecieveReward(LocalUser& user, RecieveRewardType type, std::string& ext,
                               std::vector<RewardInfo>& list) {
    switch (type) {
        case RecieveRewardType::Double: return PayDouble(user, list);
        case RecieveRewardType::Lottery: return PayLottery(user, ext, list);
        case RecieveRewardType::Battle:
            // The plain reward was paid when the run ended.
            lastReward.clear();
            return false;
        case RecieveRewardType::Gift: return PayGift(user, list);
        case RecieveRewardType::ShareEgg: {
            CompEgg& egg = user.Extra().GetComp<CompEgg>();
            // An id of 0 or less means no egg is waiting, and the test keeps UnlockEgg from being
            // called with it.
            return egg.cacheEggId > 0 && egg.UnlockEgg(user, egg.cacheEggId, DataChangeReason::SHARE, false);
        }
        case RecieveRewardType::Diamond:
            user.Extra().GainReward(RewardType::Diamond, GameCfg::WATCH_GET_DIAMOND, GameCfg::WATCH_GET_DIAMOND,
                                    DataChangeReason::WATCH_VEDIO);
            user.Extra().GetComp<CompOffline>().RecordWatchVideo(user, 1);
            return true;
        default: return false;
    }
}

// Pays each pending reward one more time; with the plain payment made earlier, that makes double.
bool CompReward::PayDouble(LocalUser& user, std::vector<RewardInfo>& list) {
    if (lastReward.empty()) return false;
    for (const RewardInfo& r : lastReward) {
        user.Extra().GainReward(r.type, r.value, r.num, DataChangeReason::AD_DOUBLE);
        list.push_back(r);
    }
    lastReward.clear();
    return true;
}

bool CompReward::PayLottery(LocalUser& user, std::string& ext, std::vector<RewardInfo>& list) {
    if (lastReward.empty()) return false;
    const int m = LotteryControl::Lottery();
    auto gold = std::find_if(lastReward.begin(), lastReward.end(),
                             [](const RewardInfo& r) { return r.type == RewardType::Gold; });
    if (gold != lastReward.end()) {
        // The plain gold is already paid, so only the difference is added: 100 gold with m = 3
        // gives 200 more, and m = 1 gives 0.
        const std::int64_t extra = gold->value * (m - 1);
        user.Extra().GainReward(RewardType::Gold, extra, 1, DataChangeReason::LOTTERY);
        list.push_back({RewardType::Gold, extra, 1});
    }
    // The pending rewards are used up even when they held no gold. This also invalidates the gold
    // iterator, so it has to come after the last use of it.
    lastReward.clear();
    ext = std::to_string(m);
    CompBattle& battle = user.Extra().GetComp<CompBattle>();
    battle.ResetSuperProgress();
    user.ChangedProperty(PropertyType::Battle, battle.GetClientInfo());
    return true;
}

bool CompReward::PayGift(LocalUser& user, std::vector<RewardInfo>& list) {
    if (giftList.empty()) return false;
    for (const RewardInfo& r : giftList) {
        user.Extra().GainReward(r.type, r.value, r.num, DataChangeReason::GIFT);
        list.push_back(r);
    }
    giftList.clear();
    // Sent after the clear, so that the client sees the offer as gone.
    user.ChangedProperty(PropertyType::Gift, GetClientInfo());
    return true;
}

// Between draws it returns the current offer, which is empty once the gift is taken. isNew is only
// ever set to true here, so the caller must start it as false. The result also counts entries that
// list held before the call.
bool CompReward::CheckGiftList(LocalUser& user, std::vector<RewardInfo>& list, bool& isNew) {
    if (giftRefreshValue >= GameCfg::GIFT_REFRESH_NUM) {
        giftList.clear();
        giftRefreshValue = 0;
        isNew = true;
        const auto [type, level] = ShopControl::HighestUpgrade(user.Extra().GetComp<CompUpgrade>().upgrades);
        const int gold = ShopControl::CalRewardGold(type, level);
        giftList.push_back({RewardType::Gold, gold, gold});
        for (const RewardInfo& item : LotteryControl::RandomGiftList()) giftList.push_back(item);
        user.ChangedProperty(PropertyType::Gift, GetClientInfo());
    }
    list.insert(list.end(), giftList.begin(), giftList.end());
    return !list.empty();
}

void CompReward::PushLastToClientList(std::vector<RewardInfo>& list) const {
    list.insert(list.end(), lastReward.begin(), lastReward.end());
}

// Starting at the threshold makes the first gift check draw an offer at once.
void CompReward::SetDefaultData(LocalUser&) { giftRefreshValue = GameCfg::GIFT_REFRESH_NUM; }

void CompReward::FreshOnLogin(LocalUser&) { giftRefreshValue = GameCfg::GIFT_REFRESH_NUM; }

void CompReward::FillClient(UserExtraInfo& extra) const { extra.giftList = giftList; }
