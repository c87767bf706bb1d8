#pragma once
// The base of every screen: one designed component of a UI package as its content, typed child
// look-ups that log what the design lacks, game-event listeners that go when the window hides,
// the zoom and shade of pop-ups, and the close callback.
#include <any>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/QEventMgr.h"
#include "engine/gui/Gui.h"
#include "ui/UIId.h"

class PopFrame;
class CommonBack;
class CommonSpine;
class ExtendNode;

using UICallBack = std::function<void(const std::any& data)>;
using UICallBack0 = std::function<void()>;

class UIWindow : public Window {
public:
    UIWindow() = default;
    ~UIWindow() override;

    // ---- Identity (written by the manager when the window is registered) ----
    UIId _uiId = UIId::None;
    UIType _uiType = UIType::Base;
    UIId _preUiId = UIId::None;
    std::string _uiName, _packageName;
    int _language = -1;

    PopFrame* _popFrame = nullptr;
    CommonBack* _comBack = nullptr;
    ExtendNode* _extendNode = nullptr;
    CommonSpine* _commonSpine = nullptr;

    std::any _initParam;     // the parameter of this show
    std::any _callBackData;  // handed to the close callback
    UICallBack _callBack;    // called once the window has finished hiding
    Transition* _showAnimate = nullptr;
    Transition* _hideAnimate = nullptr;
    std::vector<std::string> _customData;  // keywords of the content's user data

    // Shared by all windows.
    static GComponent* _shadeUI;
    static bool BannerShowing;
    static int BannerCounter;  // pop-ups shown now

    // ---- Look-ups on the content; a missing element logs once and gives nullptr ----
    GObject* GetChildByName(const std::string& name);
    GObject* GetChildInGroup(const std::string& name, const std::string& group);
    Controller* getController(const std::string& childName);
    Transition* getTransition(const std::string& childName);
    GButton* GetButton(const std::string& childName) { return Typed<GButton>(childName, "button"); }
    GTextField* GetTextField(const std::string& childName) { return Typed<GTextField>(childName, "text field"); }
    GLoader* GetLoader(const std::string& childName) { return Typed<GLoader>(childName, "loader"); }
    GList* GetList(const std::string& childName) { return Typed<GList>(childName, "list"); }
    GProgressBar* GetProgressBar(const std::string& childName) {
        return Typed<GProgressBar>(childName, "progress bar");
    }
    GImage* GetImage(const std::string& childName) { return Typed<GImage>(childName, "image"); }
    GGraph* GetGraph(const std::string& childName) { return Typed<GGraph>(childName, "graph"); }
    GTextInput* GetTextInput(const std::string& childName) { return Typed<GTextInput>(childName, "text input"); }

    // ---- Events ----
    void AddButtonEvent(const std::string& btnName, EventCallback0 callback);
    void AddButtonEvent(const std::string& btnName, EventCallback1 callback);
    // A game-event listener with this window as target; removed when the window hides.
    void AddCustomEvent(const std::string& evtName, const QEventCallback0& callback);
    void AddCustomEvent(const std::string& evtName, const QEventCallback1& callback);

    void CloseSelf();
    void SetLanguage(int language);
    void OnClickWatchVedio();
    void RefreshExtendNode();

    // ---- The window's "commonSpine" skeleton host; each does nothing without one ----
    void ShowSpine(const std::string& name, bool loop, bool autoPlay, UICallBack0 callBack0 = nullptr);
    void ShowSpine(const std::string& name, float scale, bool autoPlay, UICallBack0 callBack0 = nullptr);
    void PlaySpine(const std::string& animation);
    void HideSpine();

    // ---- Called by the manager and the toolkit ----
    using Window::Update;
    virtual void Update(float dt, float now, int64_t frame);
    virtual void OnVedioResult(bool success) { (void)success; }
    void SetContentPane(GComponent* content) override;
    bool HasCustom(const std::string& keyword) const;
    bool closing() const { return _closing; }
    void MarkClosing() { _closing = true; }

protected:
    void OnInit() override;
    virtual void OnShown() override {}
    void OnHide() override;
    void DoShowAnimation() override;
    void DoHideAnimation() override;
    virtual void OnHideEnd() {}

private:
    template <class T>
    T* Typed(const std::string& childName, const char* kind) {
        GObject* child = GetChildByName(childName);
        if (!child) {
            LogMissing(kind, childName);
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(child);
        if (!typed) LogMissing(kind, childName);
        return typed;
    }
    void LogMissing(const std::string& kind, const std::string& name);
    void ParseUserData(GComponent* content);
    void ZoomContent(float from, float to, std::function<void()> done);

    std::set<std::string> _loggedMissing;
    bool _closing = false;  // queued or hiding: a second close is ignored
};
