/*
 * Draws table rows by laying their weights end to end and finding the row whose stretch holds a
 * random number. The weight sums are computed once and kept in statics until ResetCache.
 */
#include "rules/LotteryControl.h"

#include "core/Util.h"
#include "table/DataCache.h"

#include <algorithm>
#include <climits>

namespace {
// The sum of the rows' weights, in 64 bits and then capped to what one draw can take: the table
// bounds each weight, not the number of rows.
template <class Row, class Weight>
int SumWeights(const std::vector<Row>& rows, Weight weight) {
    int64_t sum = 0;
    for (const Row& r : rows) sum += weight(r);
    return static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}
}  // namespace

int LotteryControl::Lottery() {
    const std::vector<TableLottery>& rows = DataCache::I().GetTable<TableLottery>();
    if (LotterySumWeight < 0) LotterySumWeight = SumWeights(rows, [](const TableLottery& r) { return r.weight; });
    if (LotterySumWeight <= 0) return 1;
    const int a = Util::RandomInt(0, LotterySumWeight);
    int64_t s = 0;
    for (const TableLottery& r : rows) {
        // Weights 10, 30 and 60 cover [0, 10), [10, 40) and [40, 100), so 25 picks the second row;
        // a weight of 0 covers nothing.
        if (s <= a && a < s + r.weight) return r.id;
        s += r.weight;
    }
    return 1;
}

const TableGift* LotteryControl::RandomGift(int excludeId) {
    const std::vector<TableGift>& rows = DataCache::I().GetTable<TableGift>();
    // The sum must be filled in beforehand, as RandomGiftList does; while it is still -1 the
    // result is nullptr.
    if (rows.empty() || GiftSumWeight <= 0) return nullptr;
    const int a = Util::RandomInt(0, GiftSumWeight);
    int64_t s = 0;
    for (const TableGift& r : rows) {
        // When the excluded row holds the number, no later stretch contains it, so the walk falls
        // through to the last row.
        if (s <= a && a < s + r.height && r.id != excludeId) return &r;
        s += r.height;
    }
    return &rows.back();
}

std::vector<RewardInfo> LotteryControl::RandomGiftList() {
    if (GiftSumWeight < 0)
        GiftSumWeight = SumWeights(DataCache::I().GetTable<TableGift>(), [](const TableGift& r) { return r.height; });
    std::vector<RewardInfo> list;
    const TableGift* g1 = RandomGift(-1);
    if (!g1) return list;
    const TableGift* g2 = RandomGift(g1->id);
    for (const TableGift* g : {g1, g2}) list.push_back({RewardType::Item, g->item, g->num});
    return list;
}

void LotteryControl::ResetCache() {
    // -1 means not summed yet, which keeps a real sum of 0 from being computed again.
    LotterySumWeight = -1;
    GiftSumWeight = -1;
}
