/*
 * Builds a window's content from its package design, looks up the design's elements by name, and
 * runs showing and hiding through to the close callback. OnInit creates the content and keeps
 * pointers to its optional parts, while SetContentPane reads the user data, whose keywords "show",
 * "hide" and "shade" steer the later steps. DoShowAnimation and DoHideAnimation start the two
 * halves of the cycle, and OnHide finishes the second. The shade and the pop-up count are static,
 * so an increment on show has to be matched by a decrement on hide.
 */
#include "ui/UIWindow.h"

#include <functional>

#include "core/AudioMgr.h"
#include "core/QLog.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"
#include "sdk/ADMgr.h"
#include "sdk/SdkMgr.h"
#include "sdk/VideoPosition.h"
#include "table/GameCfg.h"
#include "ui/CommonBack.h"
#include "ui/CommonSpine.h"
#include "ui/ExtendNode.h"
#include "ui/PopFrame.h"
#include "ui/UIManager.h"

GComponent* UIWindow::_shadeUI = nullptr;
bool UIWindow::BannerShowing = false;
int UIWindow::BannerCounter = 0;

namespace {
constexpr float kZoomTime = 0.2f;
constexpr float kZoomFrom = 0.1f;

// Cuts the text at semicolons and drops empty pieces: "show;;hide" gives "show" and "hide". A
// missing last semicolon is fine, because the failed search is clamped to the text's size and
// start then passes the end. Spaces are kept, so "show; hide" would yield " hide", which HasCustom
// does not match.
std::vector<std::string> SplitKeywords(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}
}  // namespace

// Listeners are registered with this window as target, so they must go before the object does, or
// a later event would call into freed memory.
UIWindow::~UIWindow() { QEventMgr::I().removeEvent(this); }

// ---- Look-ups ----

void UIWindow::LogMissing(const std::string& kind, const std::string& childName) {
    // Once per element: a screen that asks every frame must not flood the log.
    if (!_loggedMissing.insert(kind + "|" + childName).second) return;
    QLog::LogError("[" + _uiName + "] has no " + kind + " named:[" + childName + "].");
}

// A window without a content pane is treated like one whose child is missing: one log entry and
// nullptr, so callers must test the result.
GObject* UIWindow::GetChildByName(const std::string& childName) {
    GObject* child = contentPane() ? contentPane()->GetChild(childName) : nullptr;
    if (!child) LogMissing("Child", childName);
    return child;
}

GObject* UIWindow::GetChildInGroup(const std::string& childName, const std::string& childGroup) {
    GObject* child = contentPane() ? contentPane()->GetChildInGroup(childName, childGroup) : nullptr;
    if (!child) LogMissing("Child", childName);
    return child;
}

Controller* UIWindow::getController(const std::string& childName) {
    Controller* c = contentPane() ? contentPane()->GetController(childName) : nullptr;
    if (!c) LogMissing("controller", childName);
    return c;
}

Transition* UIWindow::getTransition(const std::string& childName) {
    Transition* t = contentPane() ? contentPane()->GetTransition(childName) : nullptr;
    if (!t) LogMissing("transition", childName);
    return t;
}

// ---- Events ----

void UIWindow::AddButtonEvent(const std::string& btnName, EventCallback0 callback) {
    // A missing button has already been logged by the look-up; the handler is then dropped and the
    // window keeps working.
    if (GButton* b = GetButton(btnName)) b->AddClick(std::move(callback));
}

void UIWindow::AddButtonEvent(const std::string& btnName, EventCallback1 callback) {
    if (GButton* b = GetButton(btnName)) b->AddClick(std::move(callback));
}

// Hiding removes the listeners of this window, so a listener needed on each show belongs in
// OnShown. One added in OnInit would be gone after the first hide.
void UIWindow::AddCustomEvent(const std::string& evtName, const QEventCallback0& callback) {
    QEventMgr::I().addEvent(evtName, this, callback);
}

void UIWindow::AddCustomEvent(const std::string& evtName, const QEventCallback1& callback) {
    QEventMgr::I().addEvent(evtName, this, callback);
}

void UIWindow::CloseSelf() { UIManager::I().HideUIByID(_uiId); }

// ---- Language ----

namespace {
// Walks the whole component tree, because nested components carry their own "language" controller.
void SelectLanguagePage(GComponent* comp, int language) {
    for (const auto& c : comp->controllers())
        if (c->name() == "language") c->SetSelectedIndex(language);
    for (GObject* child : comp->children())
        if (auto* sub = dynamic_cast<GComponent*>(child)) SelectLanguagePage(sub, language);
}
}  // namespace

void UIWindow::SetLanguage(int language) {
    // The tree walk is skipped when the language is unchanged. OnInit sets _language to -1 so that
    // the first call after building the content gets through.
    if (language == _language) return;
    _language = language;
    if (contentPane()) SelectLanguagePage(contentPane(), language);
}

// ---- Life cycle ----

void UIWindow::OnInit() {
    // The type, name and package must be set before this runs, since the layer and the design are
    // both chosen from them.
    SetSortingOrder(UIManagerBase::GetSortOrderByType(_uiType));
    auto* content = dynamic_cast<GComponent*>(UIPackage::CreateObject(_packageName, _uiName));
    if (!content) {
        // The window still opens, empty, so the game goes on without its design.
        QLog::LogError("[" + _uiName + "] has no design in package " + _packageName);
        content = new GComponent();
        content->name = _uiName;
    }
    SetContentPane(content);
    modal = false;
    _showAnimate = content->GetTransition("showAnimate");
    _hideAnimate = content->GetTransition("hideAnimate");
    // These parts are optional, so they are fetched with the plain GetChild, which bypasses
    // LogMissing. A cast of nullptr gives nullptr, and the members then keep their empty default.
    if (auto* frame = dynamic_cast<PopFrame*>(content->GetChild("popFrame"))) {
        _popFrame = frame;
        frame->RegisterHandler([this] { CloseSelf(); });
    }
    if (auto* back = dynamic_cast<CommonBack*>(content->GetChild("comBack"))) {
        _comBack = back;
        back->SetParentUI(this);
    }
    if (auto* ext = dynamic_cast<ExtendNode*>(content->GetChild("extendNode"))) {
        _extendNode = ext;
        ext->SetParentUI(this);
    }
    if (auto* spine = dynamic_cast<CommonSpine*>(content->GetChild("commonSpine"))) _commonSpine = spine;
    _language = -1;
}

void UIWindow::SetContentPane(GComponent* content) {
    if (content == contentPane()) return;
    // The user data is read before the base class takes the content, so a "show" window already
    // has its small starting scale when it is attached. Setting the same pane again returns above
    // and parses nothing.
    if (content) ParseUserData(content);
    Window::SetContentPane(content);
}

void UIWindow::ParseUserData(GComponent* content) {
    if (content->userData.empty()) return;
    QLog::Log("{0} 界面 自定义数据： {1}", _uiName, content->userData);
    _customData.clear();
    _customData = SplitKeywords(content->userData);
    if (HasCustom("show")) content->SetScale(kZoomFrom, kZoomFrom);
    // The shade is built once, by the first window that asks for it, and then reused. It sits one
    // step below that window's layer, and stays hidden until a pop-up with the keyword is shown.
    if (HasCustom("shade") && !_shadeUI) {
        _shadeUI = dynamic_cast<GComponent*>(UIPackage::CreateObject("Common", "ShadeMenu"));
        if (!_shadeUI) {
            // No design for the shade: a plain dark veil.
            _shadeUI = new GComponent();
            auto* veil = new GGraph();
            ShapeStyle s;
            s.kind = ShapeStyle::Kind::Rect;
            s.fillTop = s.fillBottom = Color{0, 0, 0, 0.6f};
            veil->SetShape(s);
            veil->SetSize(GRoot::kWidth, GRoot::kHeight);
            _shadeUI->AddChild(veil);
        }
        _shadeUI->opaque = true;
        _shadeUI->SetSize(GRoot::kWidth, GRoot::kHeight);
        _shadeUI->SetSortingOrder(UIManagerBase::GetSortOrderByType(_uiType) - 1);
        _shadeUI->SetVisible(false);
        GRoot::I().AddToRoot(_shadeUI);
    }
}

bool UIWindow::HasCustom(const std::string& keyword) const {
    return std::find(_customData.begin(), _customData.end(), keyword) != _customData.end();
}

// Scales the content evenly on both axes over kZoomTime; opening goes from 0.1 to 1, closing from
// 1 to 0.1. The start scale is set at once, so no frame shows the old one. An empty done is
// allowed.
void UIWindow::ZoomContent(float from, float to, std::function<void()> done) {
    GComponent* content = contentPane();
    content->SetScale(from, from);
    // Real time: pop-ups open and close while the run is paused.
    Tween t = Tweens::To([content] { return content->scaleX(); }, [content](float v) { content->SetScale(v, v); }, to,
                         kZoomTime);
    t.SetUnscaledTime(true);
    if (done) t.OnComplete(std::move(done));
}

void UIWindow::DoShowAnimation() {
    if (UIManager::CheckPlayUIMusic(this)) AudioMgr::I().PlaySound(City::MUSIC_UI_OPEN);
    // OnShown fills the content before the zoom begins, and the language page is chosen after it,
    // so on the first show children added there are included.
    OnShown();
    SetLanguage(1);
    if (_extendNode) _extendNode->OnShow(_uiName);
    if (HasCustom("show")) {
        // The pivot is moved to the middle so that the content grows from its centre and not from
        // a corner.
        contentPane()->SetPivot(0.5f, 0.5f);
        ZoomContent(kZoomFrom, 1, nullptr);
    }
    if (_uiType == UIType::Pop) {
        ++BannerCounter;
        if (HasCustom("shade") && _shadeUI) _shadeUI->SetVisible(true);
    }
}

void UIWindow::DoHideAnimation() {
    // Listeners go first, so that no game event reaches the window while its closing animation
    // plays.
    QEventMgr::I().removeEvent(this);
    if (UIManager::CheckPlayUIMusic(this)) AudioMgr::I().PlaySound(City::MUSIC_UI_CLOSE);
    if (_extendNode) _extendNode->OnHide(true);
    // Each branch must end in HideImmediately, or the window would stay on screen. The "hide"
    // keyword wins over a designed hideAnimate transition, and with neither the window goes at
    // once.
    if (HasCustom("hide")) {
        ZoomContent(1, kZoomFrom, [this] { HideImmediately(); });
    } else if (_hideAnimate) {
        _hideAnimate->Play([this] { HideImmediately(); });
    } else {
        HideImmediately();
    }
}

void UIWindow::ShowSpine(const std::string& spineName, bool loop, bool autoPlay, UICallBack0 callBack0) {
    if (!_commonSpine) return;
    _commonSpine->ShowSpine(spineName, loop, std::move(callBack0));
    // Pass autoPlay as false to start a differently named animation with PlaySpine afterwards, as
    // UpgradeUI does.
    if (autoPlay) PlaySpine("animation");
}

void UIWindow::ShowSpine(const std::string& spineName, float scale, bool autoPlay, UICallBack0 callBack0) {
    if (!_commonSpine) return;
    _commonSpine->ShowSpine(spineName, scale, std::move(callBack0));
    if (autoPlay) PlaySpine("animation");
}

void UIWindow::PlaySpine(const std::string& animation) {
    if (_commonSpine) _commonSpine->Play(animation);
}

void UIWindow::HideSpine() {
    if (_commonSpine) _commonSpine->HideSpine();
}

void UIWindow::OnHide() {
    _closing = false;
    if (_callBack) {
        // The callback is moved out and cleared before the call, so it runs once per show and one
        // stored during the call is not wiped. It runs before OnHideEnd and before the manager is
        // told to remove the id.
        UICallBack cb = std::move(_callBack);
        _callBack = nullptr;
        cb(_callBackData);
    }
    HideSpine();
    OnHideEnd();
    if (_comBack) _comBack->OnHideEnd();
    UIManager::I().RemoveUIId(_uiId);
    if (_uiType == UIType::Pop) {
        --BannerCounter;
        // With two shaded pop-ups open, closing one takes the counter from 2 to 1 and the shade
        // stays; closing the other gives 0 and hides it.
        if (HasCustom("shade") && _shadeUI) _shadeUI->SetVisible(BannerCounter > 0);
    }
}

void UIWindow::Update(float, float, int64_t) {}

void UIWindow::RefreshExtendNode() {
    if (_extendNode) _extendNode->Refresh();
}

// Both paths end in OnVedioResult, which subclasses override to give the reward.
void UIWindow::OnClickWatchVedio() {
    if (GameCfg::OPEN_VEDIO_TEST) {
        UIManager::I().ShowUI(UIId::TestVedio, {}, [this](const std::any& result) {
            // The pointer form of any_cast gives nullptr when the data is empty or not a bool, so
            // closing the test window without a result counts as failure instead of throwing.
            const bool* ok = std::any_cast<bool>(&result);
            OnVedioResult(ok && *ok);
        });
        return;
    }
    // The placement goes only into the request log; the advert call itself gets the window's name.
    // Windows not listed below are logged as AddDiamond.
    const char* placement = VideoPosition::AddDiamond;
    switch (_uiId) {
        case UIId::Egg: placement = VideoPosition::OpenContainer; break;
        case UIId::SuperReward: placement = VideoPosition::SettleReward; break;
        case UIId::NewMonsterTip: placement = VideoPosition::DoubleGold; break;
        case UIId::ProgressReward: placement = VideoPosition::SettleReceive; break;
        case UIId::Gift: placement = VideoPosition::Gift; break;
        default: break;
    }
    SdkMgr::I().LogRequsetVideo(placement);
    ADMgr::I().PlayVedio(_uiName, [this](bool success) { OnVedioResult(success); });
}
