#include "career/UpgradePolicy.h"

#include "records/ServerTypes.h"
#include "rules/OfflineControl.h"
#include "run/CityMap.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableMap.h"
#include "table/TableUpgrade.h"

#include <algorithm>
#include <cmath>

namespace {

const TableUpgrade* UpgradeRow(int type, int level) {
    return DataCache::I().GetTableData<TableUpgrade>(
        [=](const TableUpgrade& u) { return u.type == type && u.level == level; });
}

double Gain(int type, int level, const UpgradeOutlook& outlook) {
    if (type == static_cast<int>(EvolutionType::Offline)) {
        const double periods = outlook.offlineSecondsPerRun / GameCfg::OFFLINE_SPACE;
        return periods * static_cast<double>(OfflineControl::GetOfflineBaseGold(outlook.city, level + 1) -
                                             OfflineControl::GetOfflineBaseGold(outlook.city, level));
    }
    // Strength and speed lose the city's reduction in its runs, as the run applies them.
    const TableMap* city = DataCache::I().GetById<TableMap>(outlook.city);
    const int reduce = type == static_cast<int>(EvolutionType::Gold) || !city ? 0 : city->reduce;
    const double now = UpgradeFactor(type, level - reduce), next = UpgradeFactor(type, level + 1 - reduce);
    return outlook.runGold * (next / now - 1);
}

}  // namespace

std::optional<UpgradePolicy::Kind> UpgradePolicy::Parse(const std::string& name) {
    if (name == "cheapest") return Kind::Cheapest;
    if (name == "value") return Kind::Value;
    return std::nullopt;
}

const char* UpgradePolicy::Name(Kind kind) { return kind == Kind::Cheapest ? "cheapest" : "value"; }

std::vector<UpgradeOffer> UpgradePolicy::Offers(const IntMap& levels, const UpgradeOutlook& outlook) {
    std::vector<UpgradeOffer> offers;
    for (const auto& [type, value] : levels) {
        const int level = static_cast<int>(value);
        // The price of the step from level L is the row of L (of level 1 from level 0).
        const TableUpgrade* price = UpgradeRow(type, level == 0 ? 1 : level);
        if (!price || !UpgradeRow(type, level + 1)) continue;
        // The server refuses a price above the balance, so a fractional price needs the next whole gold.
        const auto cost = static_cast<std::int64_t>(std::ceil(price->cost));
        offers.push_back({type, level + 1, cost, Gain(type, level, outlook)});
    }
    return offers;
}

std::optional<UpgradeOffer> UpgradePolicy::Choose(const std::vector<UpgradeOffer>& offers, std::int64_t gold) const {
    const UpgradeOffer* best = nullptr;
    auto better = [this](const UpgradeOffer& a, const UpgradeOffer& b) {
        if (_kind == Kind::Value) {
            // Gain per gold, compared without dividing: a.gain / a.cost > b.gain / b.cost.
            const double lhs = a.gain * static_cast<double>(std::max<std::int64_t>(b.cost, 1));
            const double rhs = b.gain * static_cast<double>(std::max<std::int64_t>(a.cost, 1));
            if (lhs != rhs) return lhs > rhs;
        }
        return a.cost < b.cost;
    };
    for (const UpgradeOffer& offer : offers)
        if (offer.cost <= gold && (!best || better(offer, *best))) best = &offer;
    if (!best) return std::nullopt;
    return *best;
}
