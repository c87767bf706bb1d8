/*
 * Shows what composing a food costs and sends the request for it. OnShown copies the FeedInfo and
 * DrawItem fills in the product and its materials. OnTouchProduce sends the request, and the
 * answer reaches OnCompose, which opens the food card on success and closes this window either
 * way.
 */
#include "ui/PropSynthesis.h"

#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "rules/ItemControl.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableItem.h"
#include "ui/ItemCell.h"
#include "ui/UIManager.h"
#include "ui/WindowParam.h"

void PropSynthesis::OnInit() {
    UIWindow::OnInit();
    status = getController("status");
    txtFoodId = GetTextField("txt_foodId");
    button = GetButton("btn_feed");
    // The cells are named from 1, so index 0 holds "n1". A missing one stays null and is skipped
    // when drawing.
    for (int k = 0; k < MAX_MATERIALS; ++k)
        propCells[size_t(k)] = dynamic_cast<ItemCell*>(GetChildByName("n" + std::to_string(k + 1)));
    AddButtonEvent("btn_close", EventCallback0([this] { CloseSelf(); }));
    AddButtonEvent("btn_produce", EventCallback0([this] { OnTouchProduce(); }));
}

void PropSynthesis::OnShown() {
    _composing = false;
    const FeedInfo* param = WindowParam<FeedInfo>(_initParam);
    // A copy of its own lets OnCompose use the data without going back to the window's parameter.
    info = param ? std::optional<FeedInfo>(*param) : std::nullopt;
    if (info) DrawItem();
    AddCustomEvent(GameEvent::NetComposeRep, QEventCallback1([this](const QEventArgPtr& a) { OnCompose(a); }));
    AddCustomEvent(GameEvent::UIUpdateTool, QEventCallback0([this] { CloseSelf(); }));
}

void PropSynthesis::DrawItem() {
    const TableItem* row = DataCache::I().GetById<TableItem>(info->itemId);
    if (!row) QLog::LogError("PropSynthesis: no item {0} in the item table", info->itemId);
    if (button) button->SetIcon(row ? GameCfg::ITEM_ICON_PATH + row->pic : "");
    if (txtFoodId) txtFoodId->SetText(row ? row->name : "");
    const std::vector<ItemInfo> materials = ItemControl::GetComposeCost(info->itemId);
    // The page is the number of materials less one: three select page 2. An empty list would give
    // -1 and is left out.
    if (status && !materials.empty()) status->SetSelectedIndex(int(materials.size()) - 1);
    // Materials beyond the four cells are not drawn.
    for (size_t k = 0; k < materials.size() && k < propCells.size(); ++k)
        if (propCells[k]) propCells[k]->SetItemCost(materials[k].id, materials[k].num);
}

void PropSynthesis::OnTouchProduce() {
    if (!info) {
        CloseSelf();
        return;
    }
    if (_composing) return;
    // No answer clears this: OnCompose closes the window, and the next OnShown resets it.
    _composing = true;
    NetUtils::ComposeItem(info->itemId);
}

void PropSynthesis::OnCompose(const QEventArgPtr& arg) {
    const auto* rep = QEventCast<S2CComposeResponse>(arg);
    if (rep && rep->result == 0 && info) {
        QLog::Log("合成成功，显示喂食界面");
        UIManager::I().ShowUI(UIId::FoodInfo, *info);
    }
    CloseSelf();
}
