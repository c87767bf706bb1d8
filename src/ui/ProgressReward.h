#pragma once
// After a run: the gold won and the city progress, with three ways out: take it, double it by
// watching a video, or go on to the super reward's wheel.
#include "ui/UIWindow.h"
#include "ui/WindowParam.h"

class ProgressReward : public UIWindow {
public:
    void OnVedioResult(bool success) override;

    GTextField* iconText = nullptr;
    Controller* progressCtr = nullptr;
    bool toMainUI = true;
    GObject* goldIcon = nullptr;

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    void OnReceive();
    void OnDoubleReceive();
    void OnSuperReward();
    void PayAndClose(int rewardType);

    RewardOnce _reward;
};
