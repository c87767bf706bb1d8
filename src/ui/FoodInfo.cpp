/*
 * Shows one food from the FeedInfo passed to the window and sends the feed request. OnShown
 * refills every widget, so the window can be reused for another food, and it rearms the one-shot
 * guard that OnTouchFeed takes.
 */
#include "ui/FoodInfo.h"

#include "client/NetUtils.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableItem.h"

void FoodInfo::OnInit() {
    UIWindow::OnInit();
    item = GetButton("food");
    txtFood = GetTextField("txt_food");
    txtFoodId = GetTextField("txt_foodId");
    typeCtr = getController("c1");
    AddButtonEvent("btn_close", EventCallback0([this] { CloseSelf(); }));
    AddButtonEvent("btn_feed", EventCallback0([this] { OnTouchFeed(); }));
}

void FoodInfo::OnShown() {
    _fed.Reset();
    const FeedInfo* param = WindowParam<FeedInfo>(_initParam);
    info = param ? *param : FeedInfo{-1, -1, 0};
    // An id without a table row leaves the picture and texts blank.
    const TableItem* row = DataCache::I().GetById<TableItem>(info.itemId);
    if (item) item->SetIcon(row ? GameCfg::ITEM_ICON_PATH + row->pic : "");
    if (txtFoodId) txtFoodId->SetText(row ? row->name : "");
    if (txtFood) txtFood->SetText(row ? row->word : "");
    const bool fed =
        info.monster > 0 && info.feedIndex >= 0 && ClientData::I().CheckMonsterFeeded(info.monster, info.feedIndex);
    if (typeCtr) typeCtr->SetSelectedIndex(fed ? PAGE_FED : PAGE_CAN_FEED);
}

void FoodInfo::OnTouchFeed() {
    if (!_fed.Take()) return;
    NetUtils::FeedMonster(info.monster, info.feedIndex);
    CloseSelf();
}
