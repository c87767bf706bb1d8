/*
 * Pays out a finished run by one of three buttons. PayAndClose and OnSuperReward must both take
 * _reward before they act, and OnShown resets it for the next run. The doubled reward goes by way
 * of a video and returns in OnVedioResult. Once hidden, the window dispatches GAME_RESET unless
 * the super reward has taken over.
 */
#include "ui/ProgressReward.h"

#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "records/ServerTypes.h"
#include "server/S2CResponses.h"
#include "ui/RewardUtil.h"
#include "ui/UIManager.h"

void ProgressReward::OnInit() {
    UIWindow::OnInit();
    iconText = GetTextField("txt_num");
    progressCtr = getController("progress");
    goldIcon = GetChildByName("n2");
    AddButtonEvent("btn_recive", EventCallback0([this] { OnReceive(); }));
    AddButtonEvent("btn_double_recive", EventCallback0([this] { OnDoubleReceive(); }));
    AddButtonEvent("btn_super_reward", EventCallback0([this] { OnSuperReward(); }));
}

void ProgressReward::OnShown() {
    // An earlier showing may have left this false through OnSuperReward.
    toMainUI = true;
    _reward.Reset();
    const auto* result = WindowParam<S2CBattleOverResponse>(_initParam);
    if (iconText) iconText->SetText(std::to_string(result ? result->coin : 0));
    if (progressCtr) progressCtr->SetSelectedIndex(result ? result->progress : 0);
}

void ProgressReward::PayAndClose(int rewardType) {
    if (!_reward.Take()) return;
    RewardUtil::FlyCoinsFrom(goldIcon);
    NetUtils::GameRecieveReward(rewardType, "");
    CloseSelf();
}

void ProgressReward::OnReceive() { PayAndClose(static_cast<int>(RecieveRewardType::Battle)); }

void ProgressReward::OnDoubleReceive() {
    // Only looks and does not take: after a failed video the other buttons must still work.
    if (_reward.paid()) return;
    OnClickWatchVedio();
}

void ProgressReward::OnVedioResult(bool success) {
    // A video that ends after the window was left pays nothing more.
    if (!success || !isShowing() || closing()) return;
    PayAndClose(static_cast<int>(RecieveRewardType::Double));
}

void ProgressReward::OnSuperReward() {
    if (!_reward.Take()) return;
    // The super reward goes on with the same run result, so the end of this hide must not reset
    // the game.
    toMainUI = false;
    UIManager::I().ShowUI(UIId::SuperReward, _initParam);
    CloseSelf();
}

void ProgressReward::OnHideEnd() {
    if (toMainUI) QEventMgr::I().dispatchEvent(GameEvent::GAME_RESET);
}
