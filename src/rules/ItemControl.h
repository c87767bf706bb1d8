#pragma once
// Where an item comes from and what composing it takes, shared by the bag rules, the upgrade
// check and the item screens.
#include "records/UserRecords.h"

#include <vector>

class ItemControl {
public:
    // The cities whose runs drop the item (entries > 0 of its frommap), in order.
    static std::vector<int> GetItemFrom(int id);
    // The materials of the item, one entry per non-empty material slot: [id] counts once, a count
    // of 0 or less leaves the slot out (logged). Empty for an item without a row.
    static std::vector<ItemInfo> GetComposeCost(int id);
    // The materials summed per item id, in order of first appearance: two slots naming one item
    // need both counts at once.
    static std::vector<ItemInfo> SumByItem(const std::vector<ItemInfo>& materials);
};
