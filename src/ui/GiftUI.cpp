/*
 * Lists the gifts held in ClientData and trades a watched video for them. The button starts the
 * video, OnVedioResult sends the claim, and OnRewardBack closes the window once the server agrees.
 * takePending spans the time between claim and answer.
 */
#include "ui/GiftUI.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "records/ServerTypes.h"
#include "server/S2CResponses.h"
#include "ui/GiftItem.h"
#include "ui/RewardUtil.h"

void GiftUI::OnInit() {
    UIWindow::OnInit();
    for (int i = 0; i < ITEMS; ++i)
        giftItemList[size_t(i)] = dynamic_cast<GiftItem*>(GetChildByName("item_" + std::to_string(i)));
    AddButtonEvent("btn_go", EventCallback0([this] { OnClickWatchVedio(); }));
    AddButtonEvent("btn_close", EventCallback0([this] { CloseSelf(); }));
}

void GiftUI::OnShown() {
    takePending = false;
    AddCustomEvent(GameEvent::NetRewardRep, QEventCallback1([this](const QEventArgPtr& a) { OnRewardBack(a); }));
    const std::vector<RewardInfo>& gifts = ClientData::I().giftList;
    for (size_t i = 0; i < giftItemList.size(); ++i) {
        GiftItem* item = giftItemList[i];
        if (!item) continue;
        // Cells past the end of the list are hidden: with two gifts, item_2 disappears. Gifts
        // beyond the third have no cell.
        item->SetVisible(i < gifts.size());
        if (i < gifts.size()) item->SetGift(gifts[i]);
    }
}

void GiftUI::OnVedioResult(bool success) {
    if (!success || takePending) return;
    // Set before the request, so an answer arriving within that call would clear the flag and not
    // be overwritten by it.
    takePending = true;
    NetUtils::GameRecieveReward(static_cast<int>(RecieveRewardType::Gift), "");
}

void GiftUI::OnRewardBack(const QEventArgPtr& arg) {
    const auto* rep = QEventCast<S2CRewardResponse>(arg);
    // The event serves other reward types as well; their answers must not release or close this
    // window.
    if (!rep || rep->rewardType != static_cast<int>(RecieveRewardType::Gift)) return;
    // Released before the result is checked, so after a refusal the window stays open and another
    // video can claim again.
    takePending = false;
    if (rep->result != 0) return;
    RewardUtil::FlyCoinsFrom(giftItemList[0]);
    CloseSelf();
    // Asks for the gift state again, since the gift just paid is no longer the one on offer.
    NetUtils::CheckGiftInfo();
}
