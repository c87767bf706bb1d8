#pragma once
// What the screens ask of the developer panel. The panel is a layer above them (its window is one
// of theirs) and installs itself here; a tool or test without it gets a panel that does nothing.
class UIManager;

class IDebugPanel {
public:
    virtual ~IDebugPanel() = default;

    // The panel installed, or the one that does nothing.
    static IDebugPanel& Current();

    // Adds the panel's window and design classes to the screens' own, before packages load.
    virtual void RegisterWindows(UIManager&) {}
    // The hidden tap counters of the currency header and the settings background.
    virtual void CheckTapCounters(int /*headerTaps*/, int /*settingTaps*/) {}
    virtual void SwitchDebugBtn(bool /*visible*/) {}
    // The switch that lets the loading screen log in with a typed account.
    virtual bool CheckInputAccount() const { return false; }
    // Drops what the panel put on screen, when the UI is torn down.
    virtual void Reset() {}
};
