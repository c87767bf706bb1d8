/*
 * Wires the two buttons and turns one successful video into a single diamond reward.
 */
#include "ui/WatchVedioUI.h"

#include "client/NetUtils.h"
#include "records/ServerTypes.h"

void WatchVedioUI::OnInit() {
    UIWindow::OnInit();
    AddButtonEvent("btn_close", EventCallback0([this] { CloseSelf(); }));
    AddButtonEvent("btn_watch", EventCallback0([this] {
                       if (!_reward.paid()) OnClickWatchVedio();
                   }));
}

// Take is tested last, so a result for a hidden or closing window does not spend the payment.
void WatchVedioUI::OnVedioResult(bool success) {
    // A failed video leaves the offer open.
    if (!success || !isShowing() || closing() || !_reward.Take()) return;
    NetUtils::GameRecieveReward(static_cast<int>(RecieveRewardType::Diamond), "");
    CloseSelf();
}
