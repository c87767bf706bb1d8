/*
 * Keeps one entry per item id, with a positive count, and changes counts through AddItem and
 * SubItem. Composing first checks the whole cost, then adds the product and takes the materials,
 * and last reports the new bag and a message. AddItem and SubItem send nothing to the client
 * themselves.
 */
#include "server/CompBag.h"

#include "rules/ItemControl.h"
#include "server/LocalUser.h"
#include "table/DataCache.h"

#include <algorithm>
#include <limits>

namespace {

bool ItemExists(int id) { return DataCache::I().GetById<TableItem>(id) != nullptr; }

}  // namespace

// The pointer goes stale once an entry is added or erased, so callers must not keep it across
// AddItem or SubItem.
ItemInfo* CompBag::GetItem(int id) {
    auto it = std::find_if(items.begin(), items.end(), [id](const ItemInfo& i) { return i.id == id; });
    return it == items.end() ? nullptr : &*it;
}

std::int64_t CompBag::AddItem(int id, std::int64_t num) {
    if (num <= 0 || !ItemExists(id)) return 0;
    ItemInfo* item = GetItem(id);
    if (!item) {
        items.push_back({id, 0});
        item = &items.back();
    }
    // Limiting num to the room left avoids signed overflow: with 4 left below the maximum, adding
    // 10 adds 4.
    const std::int64_t added = std::min(num, std::numeric_limits<std::int64_t>::max() - item->num);
    item->num += added;
    return added;
}

int CompBag::SubItem(int id, std::int64_t num) {
    ItemInfo* item = GetItem(id);
    if (!item || num <= 0 || item->num < num) return 0;
    item->num -= num;
    if (item->num <= 0) std::erase_if(items, [id](const ItemInfo& i) { return i.id == id; });
    return 1;
}

bool CompBag::ComposeItem(LocalUser& user, int itemId, NetMessageBase& response) {
    if (!ItemExists(itemId)) {
        response.SetActionError(2, "道具不存在", false);
        return false;
    }
    // Two slots naming one item need both counts at once.
    const std::vector<ItemInfo> needs = ItemControl::SumByItem(ItemControl::GetComposeCost(itemId));
    // All needs are checked before anything is taken, so a refused compose leaves the bag
    // unchanged.
    for (const ItemInfo& need : needs) {
        const ItemInfo* have = GetItem(need.id);
        if (!have || have->num < need.num) {
            response.SetActionError(10003, "道具不足", false);
            return false;
        }
    }
    AddItem(itemId, 1);
    for (const ItemInfo& need : needs) SubItem(need.id, need.num);
    user.ChangedProperty(PropertyType::Tool, GetClientInfo());
    user.Extra().PushUserMessage(PropertyType::Tool, DataChangeReason::COMPOSE, itemId, 0, 0);
    return true;
}

void CompBag::OpenAllItem() {
    for (const TableItem& i : DataCache::I().GetTable<TableItem>()) AddItem(i.id, 1);
}

void CompBag::SetDefaultData(LocalUser&) { items.clear(); }

void CompBag::FillClient(UserExtraInfo& extra) const { extra.bagItems = items; }
