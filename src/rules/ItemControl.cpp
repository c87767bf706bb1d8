/*
 * Reads an item's table row for its source cities and compose materials, and merges material lists
 * into one total per item id.
 */
#include "rules/ItemControl.h"

#include "core/QLog.h"
#include "table/DataCache.h"

#include <algorithm>

std::vector<int> ItemControl::GetItemFrom(int id) {
    std::vector<int> cities;
    if (const TableItem* row = DataCache::I().GetById<TableItem>(id))
        std::copy_if(row->frommap.begin(), row->frommap.end(), std::back_inserter(cities), [](int c) { return c > 0; });
    return cities;
}

std::vector<ItemInfo> ItemControl::GetComposeCost(int id) {
    std::vector<ItemInfo> materials;
    const TableItem* row = DataCache::I().GetById<TableItem>(id);
    if (!row) return materials;
    // The slot {7, 3} asks for three of item 7 and {7} for one, while {7, 0} is skipped with a
    // warning. The empty test comes first because element 0 is read after it.
    for (const std::vector<int>* slot : {&row->material1, &row->material2, &row->material3, &row->material4}) {
        if (slot->empty()) continue;
        const int count = slot->size() >= 2 ? (*slot)[1] : 1;
        if (count <= 0) {
            QLog::LogWarning("item {0}: material {1} has count {2}, left out", id, (*slot)[0], count);
            continue;
        }
        materials.push_back({(*slot)[0], count});
    }
    return materials;
}

std::vector<ItemInfo> ItemControl::SumByItem(const std::vector<ItemInfo>& materials) {
    std::vector<ItemInfo> sums;
    for (const ItemInfo& m : materials) {
        // The linear search keeps the order of first appearance: {7, 3}, {9, 1}, {7, 2} becomes
        // {7, 5}, {9, 1}.
        auto it = std::find_if(sums.begin(), sums.end(), [&](const ItemInfo& s) { return s.id == m.id; });
        if (it == sums.end()) sums.push_back(m);
        else it->num += m.num;
    }
    return sums;
}
