#pragma once
// The settings pop-up: sound and shake switches, one- or two-touch steering, language.
#include "run/BattleTypes.h"
#include "ui/UIWindow.h"

enum class Language { NONE = -1, CH = 0, EN = 1 };

class SettingUI : public UIWindow {
public:
    static int _debugTouchTimes;  // taps on the background since start
    Language selectLanguage = Language::NONE;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void OnSound();
    void OnShake();
    void SetControl(GameControl control);

    GButton *chBtn = nullptr, *enBtn = nullptr, *voiceBtn = nullptr, *shakeBtn = nullptr;
    GButton *oneBtn = nullptr, *twoBtn = nullptr;
    Controller* touchCtrl = nullptr;
};
