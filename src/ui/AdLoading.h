#pragma once
// Waits for a rewarded video to load: a spinner, a "still loading" page after a moment, and a
// tip when none came in time.
#include "ui/UIWindow.h"

class AdLoading : public UIWindow {
public:
    static constexpr const char* NO_VIDEO_TIP = "No video. please try again.";

    using UIWindow::Update;
    void Update(float dt, float now, int64_t frame) override;
    void Request(const QEventArgPtr& arg);

    Controller* waiting = nullptr;
    float nextTime = 0;
    bool isHaveAd = false;
    float timer = 0;

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;
};
