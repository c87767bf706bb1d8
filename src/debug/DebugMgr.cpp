/*
 * Keeps each developer switch as a bool in QStorage and decides when the panel and its entry
 * button appear. Install hands the screens a panel object through Services, starts the DebugEntry
 * watcher and applies the stored profile switch. The screens then use that object to register the
 * windows, pass on tap counts or drop the button, mostly by forwarding to the static methods here.
 * OpenPanel does nothing until the window is registered.
 */
#include "debug/DebugMgr.h"

#include "core/QLog.h"
#include "core/QStorage.h"
#include "core/Services.h"
#include "debug/DebugBoxButton.h"
#include "debug/DebugEntry.h"
#include "debug/DebugUI.h"
#include "debug/DevOverlay.h"
#include "debug/GMNode.h"
#include "debug/LogPrint.h"
#include "engine/GameObject.h"
#include "engine/gui/Gui.h"
#include "ui/IDebugPanel.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kEntryUrl = "ui://Debug/DebugEntryBtn";
constexpr float kEntryMargin = 12;

// The screens' view of the panel.
class ScreensPanel : public IDebugPanel {
public:
    void RegisterWindows(UIManager& ui) override {
        ui.RegisterUI(UIId::Debug, UIType::Pop, "Debug", "DebugUI", std::make_unique<DebugUI>());
        // Makes these package items come up as the classes that DebugUI casts its children to.
        UIPackage::SetExtension<DebugBoxButton>(DebugBoxButton::URL);
        UIPackage::SetExtension<GMNode>(GMNode::URL);
        UIPackage::SetExtension<LogPrint>(LogPrint::URL);
    }
    void CheckTapCounters(int headerTaps, int settingTaps) override {
        DebugMgr::CheckTapCounters(headerTaps, settingTaps);
    }
    void SwitchDebugBtn(bool visible) override { DebugMgr::SwitchDebugBtn(visible); }
    bool CheckInputAccount() const override { return DebugMgr::CheckDebug(DebugType::InputAccount); }
    void Reset() override { DebugMgr::Reset(); }
};
}  // namespace

std::string DebugMgr::GetKeyByType(DebugType type) {
    switch (type) {
        case DebugType::AdTestMode: return DebugKey::AdTestMode;
        case DebugType::OpenProfile: return DebugKey::OpenProfile;
        case DebugType::InputAccount: return DebugKey::InputAccount;
        case DebugType::SetResolution: return DebugKey::SetResolution;
        default: return {};
    }
}

bool DebugMgr::CheckDebug(DebugType type) {
    const std::string key = GetKeyByType(type);
    // A type without a key reads as off, without touching storage.
    return !key.empty() && QStorage::I().getBool(key);
}

void DebugMgr::SetDebugValue(DebugType type, bool value) {
    const std::string key = GetKeyByType(type);
    if (key.empty()) return;
    QLog::Log("Debug 设置 {0} 状态 {1}", key, value);
    // The overlay follows at once; the stored value alone would only count at the next Install.
    if (key == DebugKey::OpenProfile) DevOverlay::SetVisible(value);
    QStorage::I().setBool(key, value);
}

void DebugMgr::SwitchDebugBtn(bool visible) {
    // Hiding a button that was never made creates nothing.
    if (!debugBtn && visible) {
        debugBtn = dynamic_cast<GButton*>(UIPackage::CreateObjectFromURL(kEntryUrl));
        if (!debugBtn) return;
        debugBtn->SetXY(kEntryMargin, kEntryMargin);
        debugBtn->SetSortingOrder(UIManagerBase::UISortOrderTop + 50);
        debugBtn->AddClick([] { OpenPanel(); });
        GRoot::I().AddToRoot(debugBtn);
    }
    if (debugBtn) debugBtn->SetVisible(visible);
}

void DebugMgr::CheckTapCounters(int headerTaps, int settingTaps) {
    // Only reveals: counts of 20 and 19 do nothing, and lower counts do not hide the button again.
    if (headerTaps >= DEBUG_TAPS && settingTaps >= DEBUG_TAPS) SwitchDebugBtn(true);
}

void DebugMgr::Install() {
    HookIntoScreens();
    GameObject::Create("DebugEntry")->AddComponent<DebugEntry>();
    if (CheckDebug(DebugType::OpenProfile)) DevOverlay::SetVisible(true);
}

void DebugMgr::HookIntoScreens() {
    // Static, since Services is given only its address.
    static ScreensPanel panel;
    Services::I().debugPanel = &panel;
}

void DebugMgr::OpenPanel() {
    // Before the loading sequence has registered the windows there is no panel to open.
    if (UIManager::I().HasDesign(UIId::Debug)) UIManager::I().ShowUI(UIId::Debug);
}

void DebugMgr::Reset() {
    // Without a root the button is not touched, only forgotten, so the next show makes a new one.
    if (debugBtn && GRoot::exists()) debugBtn->Dispose();
    debugBtn = nullptr;
}
