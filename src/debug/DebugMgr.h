#pragma once
// The developer switches and the way to the debug panel: F12 on a desktop, a three-finger long
// press on a touch screen, or the small entry button that the hidden tap counters reveal.
#include <string>

#include "debug/DebugType.h"

class GButton;

class DebugMgr {
public:
    // Taps each of the two hidden counters (currency header, settings background) needs before
    // the entry button shows.
    static constexpr int DEBUG_TAPS = 20;
    // How long three fingers rest on the screen to open the panel.
    static constexpr float LONG_PRESS_SECONDS = 1.0f;

    // The entry button at the top left; made the first time it is shown.
    static inline GButton* debugBtn = nullptr;

    static std::string GetKeyByType(DebugType type);  // "" for None and unknown values
    static bool CheckDebug(DebugType type);
    static void SetDebugValue(DebugType type, bool value);
    static void SwitchDebugBtn(bool visible);
    // The tap counters' rule: the entry button shows once both have reached DEBUG_TAPS.
    static void CheckTapCounters(int headerTaps, int settingTaps);

    // Hooks the panel into the screens (HookIntoScreens), starts watching for F12 and the long
    // press, and applies the stored profile switch.
    static void Install();
    // Gives the screens the panel's window and entry button; before they load their designs.
    static void HookIntoScreens();
    static void OpenPanel();
    // Drops the entry button (tests, when the UI is torn down).
    static void Reset();
};
