/*
 * Owns the windows and decides which are open, in what order they close and where the back key
 * leads. Windows are registered first, by InitLoadingUI and InitOtherAssets; ShowUIByID then opens
 * them by id. Closing takes two steps: a window is marked and queued, and UILoop hides the queued
 * ones at the end of the frame. _uiResMaps holds the windows themselves, while _shownUIs,
 * _uihistory, _closeWins and _currentNormalUi just point at them. The manager also skins
 * components with their classes and asks for the ad banner.
 */
#include "ui/UIManager.h"

#include "core/Services.h"
#include "ui/BattleAndRewardUI.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <set>

#include "core/AudioMgr.h"
#include "core/QLocalization.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "core/StrFormat.h"
#include "engine/Resources.h"
#include "run/BattleMgr.h"
#include "sdk/ADMgr.h"
#include "sdk/SDK.h"
#include "sdk/SDKEvent.h"
#include "sdk/SdkMgr.h"
#include "server/LocalKey.h"
#include "server/NetMessageBase.h"
#include "table/GameCfg.h"
#include "ui/BottomList.h"
#include "ui/CellRow.h"
#include "ui/CityCell.h"
#include "ui/CityGet.h"
#include "ui/CityInfoFrame.h"
#include "ui/CityUI.h"
#include "ui/CommonBack.h"
#include "ui/CommonPopUI.h"
#include "ui/CommonSpine.h"
#include "ui/CommonTip.h"
#include "ui/EggCell.h"
#include "ui/EggContainer.h"
#include "ui/EggUI.h"
#include "ui/ExtendNode.h"
#include "ui/FoodInfo.h"
#include "ui/FoodSource.h"
#include "ui/GiftItem.h"
#include "ui/GiftUI.h"
#include "ui/GuideUI.h"
#include "ui/IDebugPanel.h"
#include "ui/ItemCell.h"
#include "ui/LoadingUI.h"
#include "ui/MainExtendUI.h"
#include "ui/MainNodes.h"
#include "ui/MainUI.h"
#include "ui/MonsterCell.h"
#include "ui/MonsterUI.h"
#include "ui/NetLoadingUI.h"
#include "ui/NewCityTip.h"
#include "ui/PopFrame.h"
#include "ui/PropSynthesis.h"
#include "ui/SettingUI.h"
#include "ui/ShopItem.h"
#include "ui/ShopUI.h"
#include "ui/SkillTip.h"
#include "ui/StarNode.h"
#include "ui/UpgradeUI.h"

namespace {

// One row of the window table: the window's identity and layer, where its design lies, and how to
// create its object.
struct WindowEntry {
    UIId id;
    UIType type;
    const char* package;
    const char* component;
    std::function<std::unique_ptr<UIWindow>()> make;
};

template <class T>
std::unique_ptr<UIWindow> Make() {
    return std::make_unique<T>();
}

// Every window but the loading screen. Screens without a class of their own open as plain
// windows of their design.
const std::vector<WindowEntry>& WindowTable() {
    // Built once, but make creates a new window on each registration, so the table can serve again
    // after Reset. UIId::Debug has no row here. Where a row names plain UIWindow, an earlier
    // registration of the same id can put a special class in its place.
    static const std::vector<WindowEntry> table = {
        {UIId::Main, UIType::Base, "Main", "MainUI", Make<MainUI>},
        {UIId::Shop, UIType::Normal, "Shop", "ShopUI", Make<ShopUI>},
        {UIId::Battle, UIType::Bg, "Battle", "BattleUI", Make<UIWindow>},
        {UIId::CommonPop, UIType::Pop, "Pop", "ComPopUI", Make<CommonPopUI>},
        {UIId::CommonTip, UIType::Tip, "Common", "CommonTip", Make<CommonTip>},
        {UIId::NetLoading, UIType::Top, "Common", "NetLoadingUI", Make<NetLoadingUI>},
        {UIId::Setting, UIType::Pop, "Setting", "SettingUI", Make<SettingUI>},
        {UIId::Monster, UIType::Normal, "Monster", "MonsterUI", Make<MonsterUI>},
        {UIId::Egg, UIType::Normal, "Egg", "EggUI", Make<EggUI>},
        {UIId::City, UIType::Normal, "City", "CityUI", Make<CityUI>},
        {UIId::SuperReward, UIType::Pop, "Pop", "SuperRewardUI", Make<UIWindow>},
        {UIId::NewCityTip, UIType::Pop, "Pop", "NewCityTip", Make<NewCityTip>},
        {UIId::NewMonsterTip, UIType::Pop, "Pop", "GetItemSimple", Make<UIWindow>},
        {UIId::ProgressReward, UIType::Pop, "Pop", "ProgressReward", Make<UIWindow>},
        {UIId::Upgrade, UIType::Normal, "Upgrade", "UpgradeUI", Make<UpgradeUI>},
        {UIId::FoodSource, UIType::Pop, "Pop", "FoodSource", Make<FoodSource>},
        {UIId::PropSynthesis, UIType::Pop, "Pop", "PropSynthesis", Make<PropSynthesis>},
        {UIId::FoodInfo, UIType::Pop, "Pop", "FoodInfo", Make<FoodInfo>},
        {UIId::Gift, UIType::Pop, "Gift", "GiftUI", Make<GiftUI>},
        {UIId::TestVedio, UIType::Top, "ADTest", "VedioUI", Make<UIWindow>},
        {UIId::MainExtend, UIType::Top, "SDK", "MainExtendUI", Make<MainExtendUI>},
        {UIId::WatchVedio, UIType::Pop, "Pop", "WatchVedio", Make<UIWindow>},
        {UIId::AdLoading, UIType::Top, "ADTest", "AdLoading", Make<UIWindow>},
        {UIId::JewelCD, UIType::Pop, "Pop", "JewelCD", Make<UIWindow>},
        {UIId::Like, UIType::Pop, "SDK", "LikeUI", Make<UIWindow>},
        {UIId::Guide, UIType::Top, "Guide", "GuideUI", Make<GuideUI>},
    };
    return table;
}

bool Contains(const std::vector<UIWindow*>& v, const UIWindow* w) {
    return std::find(v.begin(), v.end(), w) != v.end();
}

}  // namespace

// =============================================================================================
// UIManagerBase
// =============================================================================================

int UIManagerBase::GetSortOrderByType(UIType type) {
    switch (type) {
        case UIType::Base: return UISortOrderBase;
        case UIType::Normal: return UISortOrderNormal;
        case UIType::Pop: return UISortOrderPop;
        case UIType::Tip: return UISortOrderTip;
        case UIType::Bg: return UISortOrderBg;
        // Top falls under the default, as would a layer added to the enum without a case here.
        default: return UISortOrderTop;
    }
}

// Takes ownership of the window and stamps it with its identity and design names. The first
// registration of an id stays: a later window for that id is destroyed on return, so special
// windows must be registered before the general table.
void UIManagerBase::RegisterUI(UIId id, UIType type, const std::string& packageName, const std::string& uiName,
                               std::unique_ptr<UIWindow> win) {
    if (_uiResMaps.contains(id) || !win) return;
    win->_uiId = id;
    win->_uiType = type;
    win->_packageName = packageName;
    win->_uiName = uiName;
    win->_preUiId = UIId::None;
    UIRes& res = _uiResMaps[id];
    res.uiId = id;
    res.uiType = type;
    res.packagePath = std::string(UI_PACKAGE_FOLDER) + "/" + packageName;
    res.packageName = packageName;
    res.uiName = uiName;
    res.uiWindow = std::move(win);
}

// Finds a registered window whether it is open or not, and logs an unknown id. GetShownUI is the
// silent lookup for open ones.
UIWindow* UIManagerBase::GetUI(UIId id) const {
    auto it = _uiResMaps.find(id);
    if (it == _uiResMaps.end()) {
        QLog::LogError(StrFormat("cant find ui {0}", UIIdName(id)));
        return nullptr;
    }
    return it->second.uiWindow.get();
}

std::string UIManagerBase::GetPackagePath(UIId id) const {
    auto it = _uiResMaps.find(id);
    if (it != _uiResMaps.end()) return it->second.packagePath;
    QLog::LogError(StrFormat("cant find ui {0}", UIIdName(id)));
    return {};
}

std::string UIManagerBase::GetPackageName(UIId id) const {
    auto it = _uiResMaps.find(id);
    if (it != _uiResMaps.end()) return it->second.packageName;
    QLog::LogError(StrFormat("cant find ui {0}", UIIdName(id)));
    return {};
}

UIWindow* UIManagerBase::GetShownUI(UIId id) const {
    auto it = _shownUIs.find(id);
    return it == _shownUIs.end() ? nullptr : it->second;
}

// Opens a window, or returns it unchanged if it is already open. A window queued to close counts
// as open until RemoveUIId takes it out, and in that case the new data and callback are not used.
// Returns null for an unknown id or a window without a design.
UIWindow* UIManagerBase::ShowUIByID(UIId id, std::any data, UICallBack callback) {
    UIWindow* win = GetUI(id);
    if (!win) return nullptr;
    if (_shownUIs.contains(id) || win->isShowing()) return win;
    // Checked before anything is closed, so a window that cannot open leaves the present screens
    // as they are.
    if (!HasDesign(id)) {
        SkipUndesigned(*win, std::move(callback));
        return nullptr;
    }
    // One full screen replaces another and takes the open pop-ups with it. The history is kept,
    // because the back key needs the screen being replaced. The first full screen over the main
    // screen closes nothing here.
    if (win->_uiType == UIType::Normal && _currentNormalUi) {
        HideAllUIByType(UIType::Normal, false);
        HideAllUIByType(UIType::Pop, false);
    } else if (win->_uiType == UIType::Base) {
        HideAllUIByType(1 | 2 | 4);
    }
    _shownUIs[id] = win;
    RefreshUIHistory(win);
    // Parameter and callback must be in place before Show, since OnShown code such as that of
    // SuperRewardUI reads _initParam.
    win->_initParam = std::move(data);
    win->_callBack = std::move(callback);
    win->Show();
    return win;
}

// Tries to load the package as part of the check, so a design counts as present when the package
// can be added and holds the component.
bool UIManagerBase::HasDesign(UIId id) const {
    auto it = _uiResMaps.find(id);
    if (it == _uiResMaps.end()) return false;
    const UIPackage* pkg = UIPackage::AddPackage(it->second.packageName, UI_PACKAGE_FOLDER);
    return pkg && pkg->HasItem(it->second.uiName);
}

void UIManagerBase::SkipUndesigned(const UIWindow& win, UICallBack callback) {
    // The insert succeeds once per id, so repeated attempts to open the same window log a single
    // error.
    if (_undesignedLogged.insert(win._uiId).second)
        QLog::LogError(StrFormat("{0} cannot open: no design {1} in package {2}", UIIdName(win._uiId), win._uiName,
                                 win._packageName));
    // As if the window had opened and closed at once: the close callback runs after this frame,
    // and a full screen asked for from the main screen (which slid out for it) brings it back.
    const bool backToMain = win._uiType == UIType::Normal && !_currentNormalUi;
    if (!callback && !backToMain) return;
    GRoot::I().Defer([callback = std::move(callback), backToMain] {
        if (backToMain) MainUI::PlayMainShowAction();
        if (callback) callback(std::any{});
    });
}

// Keeps the trail of full screens for the back key; other layers are ignored. Opening B from A
// gives the history A, B with A as B's previous screen. Opening A again cuts the trail back to A,
// so going round in circles does not make it grow.
void UIManagerBase::RefreshUIHistory(UIWindow* ui) {
    if (!ui || ui->_uiType != UIType::Normal) return;
    if (Contains(_uihistory, ui))
        while (!_uihistory.empty() && _uihistory.back() != ui) _uihistory.pop_back();
    // A screen found in the history keeps its old _preUiId. Setting it anew would make A point
    // back to B, and the back key would swing between the two.
    if (_uihistory.empty() || _uihistory.back() != ui) {
        ui->_preUiId = _currentNormalUi ? _currentNormalUi->_uiId : UIId::None;
        _uihistory.push_back(ui);
    }
    _currentNormalUi = ui;
}

// Closes one open window. A full screen also leaves the history, together with whatever was opened
// after it, and no full screen is current until the next one is shown.
void UIManagerBase::HideUIByID(UIId id) {
    UIWindow* win = GetShownUI(id);
    if (!win) return;
    if (win->_uiType == UIType::Normal) {
        _currentNormalUi = nullptr;
        if (Contains(_uihistory, win)) {
            while (_uihistory.back() != win) _uihistory.pop_back();
            _uihistory.pop_back();
        }
    }
    QueueClose(win);
}

// Marks the window at once but leaves the hiding to CloseQueued. Callers loop over _shownUIs, and
// RemoveUIId erases from that map, so hiding inside those loops could break them. The closing
// check keeps a window from being queued twice.
void UIManagerBase::QueueClose(UIWindow* win) {
    if (win->closing()) return;
    win->MarkClosing();
    _closeWins.push_back(win);
}

void UIManagerBase::CloseQueued() {
    while (!_closeWins.empty()) {
        UIWindow* win = _closeWins.front();
        // Taken off the queue before Hide runs, so windows that get queued during Hide are handled
        // by this same loop.
        _closeWins.pop_front();
        win->Hide();
    }
}

// Goes one full screen back. With the history A, B it closes B and shows A; a second call finds no
// previous screen for A and brings the main screen back in. The earlier screen is reopened without
// data, so it must cope with an empty parameter.
void UIManagerBase::HistoryReturn() {
    if (!_currentNormalUi || !Contains(_uihistory, _currentNormalUi)) {
        _uihistory.clear();
        return;
    }
    // Read before HideUIByID, which sets _currentNormalUi to null.
    const UIId pre = _currentNormalUi->_preUiId;
    HideUIByID(_currentNormalUi->_uiId);
    if (pre != UIId::None) ShowUIByID(pre);
    else MainUI::PlayMainShowAction();
}

void UIManagerBase::RemoveUIId(UIId id) { _shownUIs.erase(id); }

// Queues the open windows of one layer for closing. clearHis matters for full screens alone: false
// keeps the trail when one screen replaces another, true forgets it when the player goes straight
// to the main screen.
void UIManagerBase::HideAllUIByType(UIType type, bool clearHis) {
    if (_shownUIs.empty()) return;
    if (type == UIType::Normal && clearHis) {
        _currentNormalUi = nullptr;
        _uihistory.clear();
    }
    for (const auto& [id, win] : _shownUIs)
        if (win->_uiType == type) QueueClose(win);
}

// The flags are bits by layer: 1 for Base, 2 for Normal, 4 for Pop. A value of 6 closes full
// screens and pop-ups and leaves the base screen. Tip, Top and Bg have no bit here.
void UIManagerBase::HideAllUIByType(int typeFlag) {
    if (typeFlag & 1) HideAllUIByType(UIType::Base, false);
    if (typeFlag & 2) HideAllUIByType(UIType::Normal, false);
    if (typeFlag & 4) HideAllUIByType(UIType::Pop, false);
}

// Drops the whole trail, unlike HistoryReturn, which goes back one step.
void UIManagerBase::ReturnToMain() {
    HideAllUIByType(UIType::Pop, false);
    HideAllUIByType(UIType::Normal, true);
    MainUI::PlayMainShowAction();
}

void UIManagerBase::HideAllUI() {
    if (_shownUIs.empty()) return;
    _currentNormalUi = nullptr;
    _uihistory.clear();
    for (const auto& [id, win] : _shownUIs) QueueClose(win);
}

// =============================================================================================
// UIManager
// =============================================================================================

void UIManager::InitLoadingUI() {
    // The loading screen is registered apart from the table because it must be able to open before
    // InitOtherAssets has run.
    RegisterUI(UIId::Loading, UIType::Base, "Loading", "LoadingUI", std::make_unique<LoadingUI>());
    // The shared styles first: the loading screen is skinned with them.
    UIPackage::AddPackage("Common", UI_PACKAGE_FOLDER);
    AddPackages();
}

// Prepares everything beyond the loading screen: windows, component classes, packages, texts,
// sound and the hooks through which other modules reach the UI. The windows must be registered
// before AddPackages, which loads the packages the registered windows name.
void UIManager::InitOtherAssets() {
    UIPackage::RegisterFont("font/HYK2GJM", "HYLingXinJ");
    BattleAndRewardUI::Install(*this);  // first registration of an id wins: before the plain ones
    RegisterAllUI();
    RegisterExtraClass();
    IDebugPanel::Current().RegisterWindows(*this);
    for (const char* pkg : {"LanguageEN", "LanguageCH", "Common", "BaseBg", "BottomList"})
        UIPackage::AddPackage(pkg, UI_PACKAGE_FOLDER);
    // The windows show their English page, so the server's texts are shown in English too.
    QLocalization::currentLanguage = QLanguages::EN;
    QLocalization::LoadDefaultPacks();
    AddPackages();
    GRoot& root = GRoot::I();
    root.buttonSound = "ui://Common/ui_btn";
    // The hook ignores the volume it is given; muting of these sounds inside the hook rests with
    // AudioMgr.
    root.SetSoundHook([](const std::string& path, float) { AudioMgr::I().PlaySound(path); });
    root.soundVolume = QStorage::I().getBool(LocalKey::MUTED) ? 0.0f : 1.0f;
    QEventMgr::I().addEvent(SDKEvent::BannerShowSuccess, this, QEventCallback0([this] { OnBannerShow(); }));
    ADMgr::I().SetPopupCountSource([] { return UIWindow::BannerCounter; });
    const auto tip = [](const std::string& text) { UIManager::I().ShowTip(text); };
    SdkMgr::SetTipPresenter(tip);
    Services::I().showTip = tip;
    // Inside full screens the back key goes back as their back button does; elsewhere it quits.
    SDK::SetBackHandler([this] {
        // False means the key was not used here. The history holds full screens alone, so an open
        // pop-up by itself does not catch the key.
        if (_uihistory.empty()) return false;
        UIBack();
        return true;
    });
}

void UIManager::AddPackages() {
    // A set, because several windows share a package: a missing Pop package is reported once and
    // not once per window.
    std::set<std::string> absent;
    for (const auto& [id, res] : _uiResMaps) {
        if (Resources::Exists(std::string(UI_PACKAGE_FOLDER) + "/" + res.packageName))
            UIPackage::AddPackage(res.packageName, UI_PACKAGE_FOLDER);
        else absent.insert(res.packageName);
    }
    for (const std::string& name : absent)
        QLog::LogError("UI package " + name + " is missing: its screens cannot open");
}

void UIManager::RegisterAllUI() {
    // The window is created before RegisterUI looks at the id, so constructors of table windows
    // run even for ids that are already taken.
    for (const WindowEntry& e : WindowTable()) RegisterUI(e.id, e.type, e.package, e.component, e.make());
}

// Ties design addresses to C++ classes, so that components built from these designs get their own
// behaviour. This must happen before such a component is built: ShopUI, for one, casts item_1 to
// ShopItem and would get null from a plain component.
void UIManager::RegisterExtraClass() {
    UIPackage::SetExtension<PopFrame>(PopFrame::URL);
    UIPackage::SetExtension<CommonBack>(CommonBack::URL);
    UIPackage::SetExtension<CommonSpine>(CommonSpine::URL);
    UIPackage::SetExtension<TopNode>(TopNode::URL);
    UIPackage::SetExtension<LeftNode>(LeftNode::URL);
    UIPackage::SetExtension<RightNode>(RightNode::URL);
    UIPackage::SetExtension<BottomNode>(BottomNode::URL);
    UIPackage::SetExtension<ExtendNode>(ExtendNode::URL);
    UIPackage::SetExtension<EggContainer>(EggContainer::URL);
    UIPackage::SetExtension<EggCell>(EggCell::URL);
    UIPackage::SetExtension<EggRow>(EggRow::URL);
    UIPackage::SetExtension<CityCell>(CityCell::URL);
    UIPackage::SetExtension<CityInfoFrame>(CityInfoFrame::URL);
    UIPackage::SetExtension<ShopItem>(ShopItem::URL);
    UIPackage::SetExtension<GiftItem>(GiftItem::URL);
    UIPackage::SetExtension<ItemCell>(ItemCell::URL);
    UIPackage::SetExtension<CityGet>(CityGet::URL);
    UIPackage::SetExtension<BottomList>(BottomList::URL);
    UIPackage::SetExtension<CellRow>(CellRow::URL);
    UIPackage::SetExtension<MonsterCell>(MonsterCell::URL);
    UIPackage::SetExtension<StarNode>(StarNode::URL);
    UIPackage::SetExtension<SkillTip>(SkillTip::URL);
}

// The content is looked up as a localization key first; the handler becomes the window's close
// callback.
UIWindow* UIManager::ShowPop(const std::string& content, UICallBack handler) {
    return ShowUI(UIId::CommonPop, CommonPopData(QLocalization::GetString(content)), std::move(handler));
}

// Passes the text straight to the tip window without ShowUIByID. Before the tip window is
// registered the call does nothing and logs nothing.
void UIManager::ShowTip(const std::string& tip) {
    auto it = _uiResMaps.find(UIId::CommonTip);
    if (it == _uiResMaps.end()) return;
    if (auto* w = dynamic_cast<CommonTip*>(it->second.uiWindow.get())) w->setTip(QLocalization::GetString(tip));
}

// A pop-up that is queued to close still counts until it has left _shownUIs.
bool UIManager::CanShowPopMsg() const {
    return std::none_of(_shownUIs.begin(), _shownUIs.end(),
                        [](const auto& kv) { return kv.second->_uiType == UIType::Pop; });
}

bool UIManager::CheckPlayUIMusic(const UIWindow* ui) {
    return ui && (ui->_uiType == UIType::Normal || ui->_uiType == UIType::Pop);
}

void UIManager::OnBannerShow() { UIWindow::BannerShowing = true; }

// One frame of the UI: input and drawing tree first, then the open windows, the banner and the
// queued closes.
void UIManager::UILoop(float dt, float now, int64_t frame) {
    // Touches go to the UI before the run reads them for steering.
    GRoot::I().Frame();
    try {
        // A copy: an update may open or close windows.
        std::vector<UIWindow*> shown;
        shown.reserve(_shownUIs.size());
        for (const auto& [id, win] : _shownUIs) shown.push_back(win);
        // The copied pointers outlive a close during the loop, because _uiResMaps still owns the
        // windows. A window closed by an earlier one in the same frame may still get this update.
        for (UIWindow* win : shown) win->Update(dt, now, frame);
        BannerStep(dt);
    } catch (const std::exception& e) {
        QLog::LogError(e.what());
    }
    // Outside the try block, so queued windows are hidden even when an update threw. The exception
    // does skip the remaining windows and the banner step for that frame.
    CloseQueued();
}

// Brings the banner in line with BannerCounter: below 1 it is hidden, otherwise it is requested.
// After a request, _bannerTimer holds back the next one for BANNER_TIMER, even if the banner was
// hidden in between.
void UIManager::BannerStep(float dt) {
    if (_bannerTimer > 0) _bannerTimer -= dt;
    if (UIWindow::BannerCounter < 1) {
        if (UIWindow::BannerShowing) {
            QLog::Log("需要关闭banner，隐藏banner");
            UIWindow::BannerShowing = false;
            ADMgr::I().HideBanner();
        }
    } else if (!UIWindow::BannerShowing && _bannerTimer <= 0) {
        _bannerTimer = GameCfg::BANNER_TIMER;
        QLog::Log("需要展示banner，请求显示");
        // Set at the request and not at the success event, so the next frame does not ask again.
        UIWindow::BannerShowing = true;
        ADMgr::I().ShowBanner();
    }
}

// Returns the manager to its state before registration; the windows must be registered again
// before use. Static fields of UIWindow outlive the windows and are therefore reset by hand.
void UIManager::Reset() {
    IDebugPanel::Current().Reset();
    // Loops over _uiResMaps and not _shownUIs, which can lose entries while windows hide.
    for (auto& [id, res] : _uiResMaps)
        if (res.uiWindow && res.uiWindow->isShowing()) res.uiWindow->HideImmediately();
    // The lists of plain pointers are emptied before _uiResMaps, whose clearing destroys the
    // windows they point at.
    _closeWins.clear();
    _shownUIs.clear();
    _uihistory.clear();
    _currentNormalUi = nullptr;
    _uiResMaps.clear();
    _undesignedLogged.clear();
    _bannerTimer = 0;
    if (UIWindow::_shadeUI) UIWindow::_shadeUI->Dispose();
    UIWindow::_shadeUI = nullptr;
    UIWindow::BannerShowing = false;
    UIWindow::BannerCounter = 0;
    QEventMgr::I().removeEvent(this);
}
