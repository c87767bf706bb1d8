#include "server/CompUpgrade.h"

#include "server/CompOffline.h"
#include "server/LocalUser.h"
#include "table/DataCache.h"

#include <cstdint>
#include <limits>

namespace {

const TableUpgrade* FindUpgrade(int type, int level) {
    return DataCache::I().GetTableData<TableUpgrade>(
        [=](const TableUpgrade& u) { return u.type == type && u.level == level; });
}

// A gold price as a whole number of gold, within what a balance can hold.
std::int64_t GoldPrice(double cost) {
    if (!(cost > 0)) return 0;
    if (cost >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(cost);
}

}  // namespace

bool CompUpgrade::Evolution(LocalUser& user, int type, bool free, NetMessageBase& response) {
    IntMap::Value* level = upgrades.Find(type);
    if (!level) {
        response.SetActionError(2, "", false);
        return false;
    }
    // The first upgrade, from level 0, costs what the level-1 row asks.
    const TableUpgrade* price = FindUpgrade(type, *level == 0 ? 1 : *level);
    if (!price) {
        response.SetActionError(2, "", false);
        return false;
    }
    if (!FindUpgrade(type, *level + 1)) {
        response.SetActionError(2, "已满级", false);
        return false;
    }
    if (!free && price->cost > static_cast<double>(user.Info().Gold)) {
        response.SetActionError(10001, "", false);
        return false;
    }
    // Gold earned so far counts at the old level's rate.
    if (type == static_cast<int>(EvolutionType::Offline))
        user.Extra().GetComp<CompOffline>().RefreshOffline(user, true, false);
    *level += 1;
    if (!free) user.ChangedProperty(PropertyType::Gold, -GoldPrice(price->cost));
    user.ChangedProperty(PropertyType::Upgrades, GetClientInfo());
    return true;
}

void CompUpgrade::SetDefaultData(LocalUser&) {
    upgrades.Clear();
    for (const TableUpgrade& u : DataCache::I().GetTable<TableUpgrade>())
        if (!upgrades.Contains(u.type)) upgrades.Set(u.type, 0);
}

void CompUpgrade::FillClient(UserExtraInfo& extra) const { extra.upgrades = upgrades; }
