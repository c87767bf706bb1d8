#pragma once
// Stands in for a rewarded video when the test setting is on: counts down and hands "watched"
// to the window that asked once the count is over.
#include "ui/UIWindow.h"

class TestVedioUI : public UIWindow {
public:
    using UIWindow::Update;
    void Update(float dt, float now, int64_t frame) override;

    Controller* ctr = nullptr;
    GTextField* txtTime = nullptr;
    float timer = 0;
    int leftTime = 0;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void ShowLeft();
};
