#pragma once
// The loading and login screen: a one-second bar, then the start button (or the account input
// when the debug switch asks for it) once the loading sequence has ended too.
#include "ui/UIWindow.h"

class LoadingUI : public UIWindow {
public:
    static constexpr int SUM_TIME = 1;
    // The debug switch that asks for an account instead of the fixed one.
    static constexpr const char* INPUT_ACCOUNT_KEY = "InputAccount";
    static constexpr const char* FIXED_ACCOUNT = "USER";

    void Update(float dt, float now, int64_t frame) override;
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
    float time = 0;
    // Only the answer to this screen's own login moves on (other logins may run meanwhile).
    bool loginRequested = false;
};
