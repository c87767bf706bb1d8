/*
 * Runs the reward wheel from the video to the closing of the window. A watched video starts the
 * spin and asks the server for the lottery result; Update then moves the two number texts on each
 * frame while startFlag is set, and OnLotteryBack supplies the count for the slow part. OnReceive
 * is refused while the wheel turns. When the window has hidden, GAME_RESET is sent.
 */
#include "ui/SuperRewardUI.h"

#include <cstdlib>

#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "records/ServerTypes.h"
#include "server/S2CResponses.h"
#include "ui/RewardUtil.h"

namespace {
enum StatePage { BEFORE_SPIN = 0, STOPPED = 1, SPINNING = 2 };

// Steps through 1 to 10 and round again: 9 gives 10, 10 gives 1.
int NextWheelNumber(int n) { return n >= SuperRewardUI::WHEEL_NUMBERS ? 1 : n + 1; }
}  // namespace

void SuperRewardUI::OnInit() {
    UIWindow::OnInit();
    goldIcon = GetChildByName("n6");
    stateCtr = getController("state");
    goldText = GetTextField("txt_gold");
    lotteryNode = dynamic_cast<GComponent*>(GetChildByName("lottery"));
    if (lotteryNode) {
        lotteryText_1 = lotteryNode->GetChildAs<GTextField>("txt_1");
        lotteryText_2 = lotteryNode->GetChildAs<GTextField>("txt_2");
    }
    if (!lotteryText_1 || !lotteryText_2) QLog::LogError("[" + _uiName + "] has no text field named:[txt_1/txt_2].");
    if (lotteryText_1) initPosY_1 = lotteryText_1->y();
    if (lotteryText_2) initPosY_2 = lotteryText_2->y();
    AddButtonEvent("btn_go", EventCallback0([this] { OnGo(); }));
    AddButtonEvent("btn_recive", EventCallback0([this] { OnReceive(); }));
}

void SuperRewardUI::OnShown() {
    AddCustomEvent(GameEvent::NetRewardRep, QEventCallback1([this](const QEventArgPtr& d) { OnLotteryBack(d); }));
    _spin.Reset();
    _reward.Reset();
    lotteryBack = false;
    startFlag = false;
    effectNum = 0;
    defaultLeft = 0;
    if (stateCtr) stateCtr->SetSelectedIndex(BEFORE_SPIN);
    if (goldText) goldText->SetText("");
    ResetWheelTexts();
    if (lotteryText_1) lotteryText_1->SetText("2");
    if (lotteryText_2) lotteryText_2->SetText("1");
    const auto* result = WindowParam<S2CBattleOverResponse>(_initParam);
    if (result && goldText) goldText->SetText(std::to_string(result->coin));
}

void SuperRewardUI::OnGo() {
    if (_spin.paid() || _reward.paid()) return;
    OnClickWatchVedio();
}

void SuperRewardUI::OnVedioResult(bool success) {
    // Take stands last, so a failed video or a window that is closing does not reach it and the
    // spin is not used up.
    if (!success || !isShowing() || closing() || _reward.paid() || !_spin.Take()) return;
    if (stateCtr) stateCtr->SetSelectedIndex(SPINNING);
    startFlag = true;
    // Cleared before the request goes out, so the fast passes start counting down with the answer
    // to this spin.
    lotteryBack = false;
    defaultLeft = defaultNum;
    NetUtils::GameRecieveReward(static_cast<int>(RecieveRewardType::Lottery), "");
}

void SuperRewardUI::OnLotteryBack(const QEventArgPtr& arg) {
    const auto* response = QEventCast<S2CRewardResponse>(arg);
    if (!response || response->rewardType != static_cast<int>(RecieveRewardType::Lottery)) return;
    lotteryBack = true;
    // A multiplier of 5 gives 4 slow passes, at 4, 3, 2 and 1 pixels a frame. A multiplier of 1
    // gives 0, and the wheel stops when the fast passes run out.
    effectNum = std::atoi(response->extValue.c_str()) - 1;
}

void SuperRewardUI::Update(float, float, int64_t) {
    if (startFlag) StepWheel();
}

void SuperRewardUI::StepWheel() {
    if (!lotteryText_1 || !lotteryText_2) return;
    // Pixels per call, not scaled by frame time. effectNum is both the speed and the number of
    // slow passes left.
    const float speed = float(defaultLeft > 0 ? defaultNum : effectNum);
    lotteryText_1->SetXY(lotteryText_1->x(), lotteryText_1->y() + speed);
    lotteryText_2->SetXY(lotteryText_2->x(), lotteryText_2->y() + speed);
    // One pass ends when the first text has come down to the second one's starting place. The
    // second text takes over its number, the first gets the next one, and both jump back to their
    // starting heights, which drops any overshoot.
    if (lotteryText_1->y() >= initPosY_2) {
        if (defaultLeft <= 0) --effectNum;
        else if (lotteryBack) --defaultLeft;
        const int shown = std::atoi(lotteryText_1->text().c_str());
        lotteryText_2->SetText(std::to_string(shown));
        lotteryText_1->SetText(std::to_string(NextWheelNumber(shown)));
        ResetWheelTexts();
    }
    // Before the answer effectNum is 0, but defaultLeft is still above 0 and keeps the wheel
    // turning.
    if (effectNum <= 0 && defaultLeft <= 0) {
        startFlag = false;
        if (stateCtr) stateCtr->SetSelectedIndex(STOPPED);
    }
}

void SuperRewardUI::ResetWheelTexts() {
    if (lotteryText_1) lotteryText_1->SetXY(lotteryText_1->x(), initPosY_1);
    if (lotteryText_2) lotteryText_2->SetXY(lotteryText_2->x(), initPosY_2);
}

void SuperRewardUI::OnReceive() {
    // Taking while the wheel turns would leave the multiplier unseen.
    if (startFlag || !_reward.Take()) return;
    RewardUtil::FlyCoinsFrom(goldIcon);
    // Double with or without a spin: the super reward's take doubles the run's gold by design.
    NetUtils::GameRecieveReward(static_cast<int>(RecieveRewardType::Double), "");
    CloseSelf();
}

void SuperRewardUI::OnHideEnd() {
    ResetWheelTexts();
    startFlag = false;
    lotteryBack = false;
    QEventMgr::I().dispatchEvent(GameEvent::GAME_RESET);
}
