#pragma once
// Offers diamonds for watching a video.
#include "ui/UIWindow.h"
#include "ui/WindowParam.h"

class WatchVedioUI : public UIWindow {
public:
    void OnVedioResult(bool success) override;

protected:
    void OnInit() override;
    void OnShown() override { _reward.Reset(); }

private:
    RewardOnce _reward;
};
