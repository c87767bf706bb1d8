#pragma once
// The super reward: a video spins a wheel of multipliers 1 to 10 for the run's gold. The wheel
// runs fast until ten passes after the server's answer, then slows by one pixel a frame on each
// pass, once for every step of the multiplier above 1.
#include "ui/UIWindow.h"
#include "ui/WindowParam.h"

class SuperRewardUI : public UIWindow {
public:
    static constexpr int DEFAULT_NUM = 10;
    static constexpr int WHEEL_NUMBERS = 10;

    using UIWindow::Update;
    void Update(float dt, float now, int64_t frame) override;
    void OnVedioResult(bool success) override;
    void OnLotteryBack(const QEventArgPtr& arg);

    GObject* goldIcon = nullptr;
    Controller* stateCtr = nullptr;
    GTextField* goldText = nullptr;
    GComponent* lotteryNode = nullptr;
    GTextField* lotteryText_1 = nullptr;
    GTextField* lotteryText_2 = nullptr;
    float initPosY_1 = 0, initPosY_2 = 0;
    int defaultNum = DEFAULT_NUM;
    bool startFlag = false;
    bool lotteryBack = false;
    int defaultLeft = 0;
    int effectNum = 0;

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    void OnGo();
    void OnReceive();
    void StepWheel();
    void ResetWheelTexts();

    RewardOnce _spin, _reward;
};
