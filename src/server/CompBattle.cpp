/*
 * Counts a run at its start and settles it at its end. BattleOver passes the distance to CompCity,
 * lists gold and drops with CompReward, puts drops into CompBag and adds the damage tally. Changed
 * parts are reported through ChangedProperty.
 */
#include "server/CompBattle.h"

#include "server/CompBag.h"
#include "server/CompCity.h"
#include "server/CompReward.h"
#include "server/LocalUser.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"

#include <algorithm>

bool CompBattle::BattleStart(LocalUser& user, int, NetMessageBase& response) {
    // A city table that did not load leaves nothing to run in.
    if (DataCache::I().GetTable<TableMap>().empty()) {
        response.SetActionError(ActionErrorCode::Common_TableInvalid, CITY_TABLE_MISSING, false);
        return false;
    }
    user.Extra().GetComp<CompReward>().AddRefreshCount();
    gameTotal += 1;
    return true;
}

bool CompBattle::BattleOver(LocalUser& user, int cityId, int coin, int distance, const std::vector<int>& drops,
                            const IntMap& runDamages) {
    finishedTotal += 1;
    // Progress stops at the cap: with a cap of 5, a run at 4 gives 5 and the next stays at 5,
    // until ResetSuperProgress sets it to 0.
    superProgress = std::min(superProgress + 1, GameCfg::SUPER_PROGRESS);
    user.Extra().GetComp<CompCity>().UnlockCity(user, cityId, distance);
    CompReward& reward = user.Extra().GetComp<CompReward>();
    if (coin > 0) {
        // Gold is reported as the run's gain, while the bag and battle parts are reported as whole
        // snapshots.
        user.ChangedProperty(PropertyType::Gold, coin);
        reward.PushLastReward(RewardType::Gold, coin, 1);
    }
    if (!drops.empty()) {
        CompBag& bag = user.Extra().GetComp<CompBag>();
        for (int id : drops) {
            bag.AddItem(id, 1);
            reward.PushLastReward(RewardType::Item, id, 1);
        }
        // One snapshot after the loop covers all drops.
        user.ChangedProperty(PropertyType::Tool, bag.GetClientInfo());
    }
    for (const auto& [type, count] : runDamages) damages.Add(type, count);
    // Taken last, so that it holds the new counters and damages.
    user.ChangedProperty(PropertyType::Battle, GetClientInfo());
    return true;
}

void CompBattle::SetDefaultData(LocalUser&) {
    gameTotal = 0;
    finishedTotal = 0;
    superProgress = 0;
    damages.Clear();
}

void CompBattle::FillClient(UserExtraInfo& extra) const {
    extra.gameTotal = gameTotal;
    extra.finishedTotal = finishedTotal;
    extra.superProgress = superProgress;
    extra.damages = damages;
}
