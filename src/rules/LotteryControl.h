#pragma once
// The weighted draws of the lottery multiplier and of the gift items.
#include "records/UserRecords.h"
#include "table/TableGift.h"

#include <vector>

class LotteryControl {
public:
    // A multiplier (a TableLottery id); 1 for an empty table or a weight sum of 0 or less.
    static int Lottery();
    // One gift row by weight, skipping `excludeId` when it is the drawn row (the table's last row
    // then); nullptr for an empty table or a weight sum of 0 or less.
    static const TableGift* RandomGift(int excludeId);
    // Two item rewards, the first draw first; none when no gift row can be drawn.
    static std::vector<RewardInfo> RandomGiftList();
    // Forgets the cached weight sums (the tables were loaded again).
    static void ResetCache();

private:
    static inline int LotterySumWeight = -1;
    static inline int GiftSumWeight = -1;
};
