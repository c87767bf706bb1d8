/*
 * Runs the shop window: OnInit gives the slots item_1 to item_3 their row ids and a way to buy,
 * Buy sends the request, and OnBuyBack handles the answer and redraws. The flag buyPending links
 * the last two, so a second tap is dropped while a request is open.
 */
#include "ui/ShopUI.h"

#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "records/ServerTypes.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "table/TableShop.h"
#include "ui/RewardUtil.h"
#include "ui/ShopItem.h"

void ShopUI::OnInit() {
    UIWindow::OnInit();
    for (int k = 1; k <= ITEMS; ++k) {
        auto* item = dynamic_cast<ShopItem*>(GetChildByName("item_" + std::to_string(k)));
        items[size_t(k - 1)] = item;
        if (!item) continue;
        item->itemId = k;
        item->onBuy = [this](int id) { Buy(id); };
        item->Update();
    }
}

void ShopUI::OnShown() {
    buyPending = false;
    AddCustomEvent(GameEvent::NetBuyGoodsRep, QEventCallback1([this](const QEventArgPtr& a) { OnBuyBack(a); }));
    DrawItems();
}

void ShopUI::DrawItems() {
    for (ShopItem* item : items)
        if (item) item->Update();
}

void ShopUI::Buy(int itemId) {
    if (buyPending) return;
    buyPending = true;
    NetUtils::BuyItem(itemId);
}

void ShopUI::OnBuyBack(const QEventArgPtr& arg) {
    // Cleared before the checks below, so a refused purchase also lets the player try again.
    buyPending = false;
    const auto* rep = QEventCast<S2CBuyResponse>(arg);
    if (!rep || rep->result != 0) return;
    const TableShop* row = DataCache::I().GetById<TableShop>(rep->goodsId);
    if (row && row->type == static_cast<int>(ShopItemType::Gold)) RewardUtil::FlyCoinsFrom(items[ITEMS - 1]);
    DrawItems();
}
