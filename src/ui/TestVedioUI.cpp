/*
 * Counts down whole seconds, then marks the video as watched through _callBackData and switches to
 * the result page; the OK button closes the window.
 */
#include "ui/TestVedioUI.h"

#include "table/GameCfg.h"

void TestVedioUI::OnInit() {
    UIWindow::OnInit();
    ctr = getController("result");
    txtTime = GetTextField("txt_time");
    AddButtonEvent("btn_ok", EventCallback0([this] { CloseSelf(); }));
}

void TestVedioUI::OnShown() {
    timer = 0;
    if (ctr) ctr->SetSelectedIndex(0);
    leftTime = GameCfg::TEST_VEDIO_TIME;
    ShowLeft();
    _callBackData = false;
}

void TestVedioUI::ShowLeft() {
    if (txtTime) txtTime->SetText(std::to_string(leftTime));
}

void TestVedioUI::Update(float dt, float, int64_t) {
    // The end is below zero, so 0 is shown for a full second: a start of 3 shows 3, 2, 1, 0 and
    // finishes after four seconds.
    if (leftTime < 0) {
        _callBackData = true;
        if (ctr) ctr->SetSelectedIndex(1);
        return;
    }
    timer += dt;
    if (timer < 1) return;
    timer -= 1;
    --leftTime;
    if (leftTime >= 0) ShowLeft();
}
