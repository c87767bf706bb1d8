#pragma once
// A promotion card inside a screen: while its window is shown it cycles the pictures of one
// promotion link, and a tap opens the promoted app.
#include <memory>
#include <string>

#include "core/QEventMgr.h"
#include "engine/Routine.h"
#include "engine/gui/Gui.h"
#include "sdk/LinkInfo.h"

class UIWindow;

class ExtendNode : public GLabel {
public:
    static constexpr const char* URL = "ui://SDK/ExtendNode";
    static constexpr float PICTURE_WAIT = 0.15f;  // seconds each picture stays

    ~ExtendNode() override;
    void OnConstruct() override;

    void SetParentUI(UIWindow* parent) { parentUI = parent; }
    UIWindow* ParentUI() const { return parentUI; }

    // The owning window is shown; `ui` is its component name, reported with a click.
    void OnShow(const std::string& ui);
    // Hides the node and stops the pictures; `hideByUI` (the window hides) also keeps it hidden
    // until the next OnShow.
    void OnHide(bool hideByUI);
    // Another random link, if there is one; otherwise the node stays as it is.
    void Refresh();
    // A link's pictures are complete: fills a node that may show but has nothing to show yet.
    void CheckLinkInfo(const std::string& linkId);

    const std::shared_ptr<LinkInfo>& linkInfo() const { return _linkInfo; }
    const std::string& belongUI() const { return _belongUI; }
    bool canShow() const { return _canShow; }
    int index() const { return _index; }
    bool cycling() const { return _cycle.IsRunning(); }

private:
    void OnLinkDownloaded(const QEventArgPtr& arg);
    void UpdateInfo();
    void StopCycle();
    Routine PictureCycle();
    TextureHandle LoadPicture(const std::string& fileUrl, const std::string& path);
    void OnClickPlay();

    UIWindow* parentUI = nullptr;
    std::shared_ptr<LinkInfo> _linkInfo;
    std::string _belongUI;
    GLoader* img = nullptr;
    bool _canShow = false;
    int _index = 0;
    RoutineHandle _cycle;
};
