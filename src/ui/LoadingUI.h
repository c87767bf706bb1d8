#pragma once
// The loading and login screen: a one-second bar, then the start button (or the account input
// when the debug switch asks for it) once the loading sequence has ended too.
#include "ui/UIWindow.h"

class LoadingUI : public UIWindow {
public:
    static constexpr int SUM_TIME = 1;
    static constexpr const char* FIXED_ACCOUNT = "USER";

    using UIWindow::Update;
    void Update(float dt, float now, int64_t frame) override;
    // The start-up resource update's progress (0..100) takes over the bar and its text.
    void ShowUpdateProgress(float percent, const std::string& text);
    bool timeOK = false;
    bool resourceLoadEnd = false;
    bool isRelogin = false;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void OnLoadEnd();
    void resLoadSuccess();
    void onTouchStart();
    void loginBack(const QEventArgPtr& arg);

    GImage* bar = nullptr;
    Controller* ctr = nullptr;
    GButton* startBtn = nullptr;
    GTextInput* txtInput = nullptr;
    GTextField* txtLoading = nullptr;
    bool showsUpdate = false;
    float time = 0;
    // Only the answer to this screen's own login moves on (other logins may run meanwhile).
    bool loginRequested = false;
};
