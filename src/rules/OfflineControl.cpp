/*
 * Raises a city's offline gold by the percentage of the Offline upgrade and rounds up.
 */
#include "rules/OfflineControl.h"

#include "records/ServerTypes.h"
#include "table/DataCache.h"

#include <cmath>

std::int64_t OfflineControl::GetOfflineBaseGold(int cityId, int offlineLevel) {
    const int offlineType = static_cast<int>(EvolutionType::Offline);
    const TableUpgrade* upgrade = DataCache::I().GetTableData<TableUpgrade>(
        [&](const TableUpgrade& u) { return u.type == offlineType && u.level == offlineLevel; });
    const TableMap* city = DataCache::I().GetById<TableMap>(cityId);
    const double v = upgrade ? upgrade->value : 0;
    const double o = city ? city->offline : 0;
    // A bonus of 15 on 50 gold gives 115 * 50 / 100 = 57.5, so the result is 58.
    return static_cast<std::int64_t>(std::ceil((100.0 + v) * o / 100.0));
}
