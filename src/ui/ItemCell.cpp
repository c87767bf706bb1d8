/*
 * Shows an item either as a monster's food, through SetFeedInfo, or as a material line, through
 * SetItemCost, and picks the window a tap opens. Both ways go through SetItemId, which loads the
 * table row and icon and switches touch off; the caller switches it on again once the cell is
 * filled. _state and the page of numCtr together tell OnTouch which kind of cell it is.
 */
#include "ui/ItemCell.h"

#include "client/ClientData.h"
#include "core/QLog.h"
#include "rules/ItemControl.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "ui/CompLookup.h"
#include "ui/UIManager.h"

void ItemCell::OnConstruct() {
    GButton::OnConstruct();
    stateCtr = CompLookup::Ctrl(this, "state");
    numCtr = CompLookup::Ctrl(this, "num");
    colorCtr = CompLookup::Ctrl(this, "color");
    itemCtr = CompLookup::Ctrl(this, "item");
    ownTxt = CompLookup::Typed<GTextField>(this, "txt_own", "text field");
    needTxt = CompLookup::Typed<GTextField>(this, "txt_need", "text field");
    _state = STATE_PLAIN;
    AddClick([this] { OnTouch(); });
}

// Also sets _itemId to -1, so the next SetItemId loads its icon even for the item shown before.
void ItemCell::Reset() {
    TouchEable = false;
    _state = STATE_PLAIN;
    _itemId = -1;
    itemCfg = nullptr;
    monsterId = -1;
    feedIndex = -1;
    SetIcon("");
    for (Controller* c : {stateCtr, numCtr, colorCtr, itemCtr})
        if (c) c->SetSelectedIndex(0);
}

void ItemCell::SetItemId(int id) {
    TouchEable = false;
    // The same item keeps its row and icon, but touch has already been switched off above.
    if (id == _itemId) return;
    _itemId = id;
    itemCfg = DataCache::I().GetById<TableItem>(id);
    if (itemCfg) {
        SetIcon(GameCfg::ITEM_ICON_PATH + itemCfg->pic);
    } else {
        // A table short of the item: the cell shows nothing rather than a stale picture.
        QLog::LogError("ItemCell: no item {0} in the item table", id);
        SetIcon("");
    }
    if (itemCtr) itemCtr->SetSelectedIndex(itemCfg ? 1 : 0);
}

void ItemCell::SetFeedInfo(int monsterId_, int feedIndex_) {
    // Clearing first means that each early return below leaves an empty cell that takes no taps.
    Reset();
    const std::vector<int>* foods = ClientData::I().GetMonsterUpgrageCost(monsterId_);
    if (!foods || feedIndex_ < 0 || feedIndex_ >= int(foods->size())) return;
    SetItemId((*foods)[size_t(feedIndex_)]);
    if (!itemCfg) return;
    // Set only once the item is known, because FoodState reads both to ask whether this slot has
    // been fed.
    monsterId = monsterId_;
    feedIndex = feedIndex_;
    TouchEable = true;
    _state = FoodState();
    if (stateCtr) stateCtr->SetSelectedIndex(_state);
}

// Materials are read as the upgrade check reads them: summed per item, so two slots naming one
// item need both counts at once, and a slot without a usable count is left out.
int ItemCell::FoodState() const {
    const ClientData& cd = ClientData::I();
    if (cd.CheckMonsterFeeded(monsterId, feedIndex)) return STATE_PLAIN;
    if (cd.CheckOwnItem(_itemId, 1)) return STATE_OWNED;
    // A food that some city drops is marked as to be found, even if its materials are at hand.
    if (!ItemControl::GetItemFrom(_itemId).empty()) return STATE_FIND;
    const std::vector<ItemInfo> needs = ItemControl::SumByItem(ItemControl::GetComposeCost(_itemId));
    // Nothing to compose it from: it can only be found.
    if (needs.empty()) return STATE_FIND;
    // If two slots need 2 and 3 of one item and 4 are owned, each slot alone would pass, but the
    // sum of 5 does not, so the food is STATE_FIND.
    for (const ItemInfo& need : needs)
        if (!cd.CheckOwnItem(need.id, need.num)) return STATE_FIND;
    return STATE_COMPOSE;
}

void ItemCell::SetItemCost(int propId, int propnum) {
    // This must come before SetCost, which reads _itemId for the owned count and turns touch back
    // on.
    SetItemId(propId);
    SetCost(propnum);
}

void ItemCell::SetCost(int propnum) {
    TouchEable = true;
    const ItemInfo* owned = ClientData::I().GetItemInfo(_itemId);
    const int have = owned ? owned->num : 0;
    // Page 1 shows the counts and also marks the cell as a material line for OnTouch.
    if (numCtr) numCtr->SetSelectedIndex(1);
    if (ownTxt) ownTxt->SetText(std::to_string(have));
    if (needTxt) needTxt->SetText(std::to_string(propnum));
    // Page 1 marks a shortage: 2 owned of 3 needed gives 1, while 3 of 3 gives 0.
    if (colorCtr) colorCtr->SetSelectedIndex(have < propnum ? 1 : 0);
}

void ItemCell::OnTouch() {
    if (!TouchEable) return;
    const bool materialLine = numCtr && numCtr->selectedIndex() == 1;
    switch (_state) {
        case STATE_PLAIN:
            // A plain state covers both fed foods and material lines; a fed food opens its card, a
            // material line its source.
            if (materialLine) ShowWhereToGet();
            else UIManager::I().ShowUI(UIId::FoodInfo, FeedInfo{monsterId, feedIndex, _itemId});
            break;
        case STATE_OWNED: UIManager::I().ShowUI(UIId::FoodInfo, FeedInfo{monsterId, feedIndex, _itemId}); break;
        case STATE_COMPOSE: UIManager::I().ShowUI(UIId::PropSynthesis, FeedInfo{monsterId, feedIndex, _itemId}); break;
        default: ShowWhereToGet(); break;
    }
}

void ItemCell::ShowWhereToGet() {
    // Drop places come before composition. An item with neither opens nothing.
    if (!ItemControl::GetItemFrom(_itemId).empty()) UIManager::I().ShowUI(UIId::FoodSource, _itemId);
    else if (!ItemControl::GetComposeCost(_itemId).empty())
        UIManager::I().ShowUI(UIId::PropSynthesis, FeedInfo{monsterId, feedIndex, _itemId});
}
