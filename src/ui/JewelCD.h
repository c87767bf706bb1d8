#pragma once
// How long until the next diamond video may be watched: the cool-down after a video, or the
// wait until midnight once the day's videos are used up.
#include "ui/UIWindow.h"
#include "ui/WindowParam.h"

class JewelCD : public UIWindow {
public:
    static constexpr int SECONDS_PER_DAY = 86400;

    using UIWindow::Update;
    void Update(float dt, float now, int64_t frame) override;
    void OnVedioResult(bool success) override;
    // "{0:D2}" parts joined by ":", hours only when there is a whole hour.
    static std::string TimeText(double seconds);

    GTextField* txtCount = nullptr;
    GTextField* txtTime = nullptr;
    Controller* stateButton = nullptr;
    double diff = 0;
    float timer = 0;
    double leftTime = 0;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void ShowLeftTime();
    RewardOnce _reward;
};
