#pragma once
// The top bar of full screens (and of the main screen): back button, gold and diamond counters,
// help button; flashes a counter when it runs short and offers diamonds for a video.
#include "engine/gui/Gui.h"
#include "ui/UIWindow.h"

struct TableTip;

class CommonBack : public GComponent {
public:
    static constexpr const char* URL = "ui://Common/CommonBack";
    ~CommonBack() override;
    void OnConstruct() override;

    UIWindow* ParentUI() const { return _parent; }
    void SetParentUI(UIWindow* parent);
    void SetBtnVisible(bool back, bool money, bool help);
    void UpdateInfo();
    void OnHideEnd() {}

    // Taps on the gold counter since start (with the settings' taps they unlock the debug button).
    static int _debugTouchTimes;
    static bool _initGoldPos;

private:
    void CheckGoldPosition();
    void OnTouchDiamond();
    void PlayGoldEffect();
    void PlayDiamondEffect();

    Controller* helpCtr = nullptr;
    GButton *btnBack = nullptr, *btnGold = nullptr, *btnDiamond = nullptr, *btnHelp = nullptr;
    Transition *goldTrans = nullptr, *diamondTrans = nullptr;
    UIWindow* _parent = nullptr;
    const TableTip* tipCfg = nullptr;
};
