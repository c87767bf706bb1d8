#pragma once
// The registry of every window by id, opening and closing them, the back history of full
// screens, the layers, the per-frame UI loop with its close queue, and the banner advert that
// follows the open pop-ups.
#include <any>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/QSingleton.h"
#include "ui/UIWindow.h"

struct UIRes {
    UIId uiId = UIId::None;
    UIType uiType = UIType::Base;
    std::string packagePath;  // folder + "/" + package
    std::string packageName;
    std::string uiName;
    std::unique_ptr<UIWindow> uiWindow;  // made at registration, kept for the program's life
};

class UIManagerBase {
public:
    static constexpr int UISortOrderBg = 0;
    static constexpr int UISortOrderBase = 50;
    static constexpr int UISortOrderNormal = 100;
    static constexpr int UISortOrderPop = 200;
    static constexpr int UISortOrderTip = 300;
    static constexpr int UISortOrderTop = 400;
    static constexpr const char* UI_PACKAGE_FOLDER = "ui";

    static int GetSortOrderByType(UIType type);

    virtual ~UIManagerBase() = default;

    void RegisterUI(UIId id, UIType type, const std::string& packageName, const std::string& uiName,
                    std::unique_ptr<UIWindow> win);
    // A window whose design is missing (a damaged install) does not open: the error is logged
    // and nullptr comes back; the close callback still runs, so the caller's flow goes on.
    UIWindow* ShowUIByID(UIId id, std::any data = {}, UICallBack callback = nullptr);
    void HideUIByID(UIId id);
    void HistoryReturn();
    virtual void RefreshUIHistory(UIWindow* ui);
    void RemoveUIId(UIId id);
    void HideAllUIByType(UIType type, bool clearHis);
    void HideAllUIByType(int typeFlag);  // 1 Base, 2 Normal, 4 Pop, combinable
    void HideAllUI();
    // Closes every pop-up and full screen, forgetting the history, and brings the main screen in.
    void ReturnToMain();
    UIWindow* GetShownUI(UIId id) const;
    UIWindow* GetUI(UIId id) const;
    std::string GetPackagePath(UIId id) const;
    std::string GetPackageName(UIId id) const;
    bool HasDesign(UIId id) const;
    virtual void ShowTip(const std::string& tip) = 0;

    // Tests and tools: what is queued, shown, remembered.
    size_t closeQueueSize() const { return _closeWins.size(); }
    const std::vector<UIWindow*>& history() const { return _uihistory; }

protected:
    // Queues a window for the next UI loop pass, once (a second close of the same window in
    // the same frame, or while it hides, would run its hide twice).
    void QueueClose(UIWindow* win);
    void CloseQueued();
    void SkipUndesigned(const UIWindow& win, UICallBack callback);

    std::deque<UIWindow*> _closeWins;
    std::map<UIId, UIRes> _uiResMaps;
    std::map<UIId, UIWindow*> _shownUIs;
    std::vector<UIWindow*> _uihistory;
    UIWindow* _currentNormalUi = nullptr;
    std::set<UIId> _undesignedLogged;
};

class UIManager : public UIManagerBase, public QSingleton<UIManager> {
    friend class QSingleton<UIManager>;

public:
    void InitLoadingUI();
    void InitOtherAssets();

    UIWindow* ShowUI(UIId id, std::any data = {}, UICallBack callback = nullptr) {
        return ShowUIByID(id, std::move(data), std::move(callback));
    }
    void HideUI(UIId id) { HideUIByID(id); }
    void UIBack() { HistoryReturn(); }
    bool CheckUIOpen(UIId id) const { return _shownUIs.contains(id); }
    UIWindow* ShowPop(const std::string& content, UICallBack handler = nullptr);
    void ShowTip(const std::string& tip) override;
    bool CanShowPopMsg() const;
    static bool CheckPlayUIMusic(const UIWindow* ui);
    void UILoop(float dt, float now, int64_t frame);
    void OnBannerShow();

    // Drops every window and package (tests).
    void Reset();

    float _bannerTimer = 0;

protected:
    void Init() override {}

private:
    UIManager() = default;
    void AddPackages();
    void RegisterAllUI();
    void RegisterExtraClass();
    void BannerStep(float dt);
};
