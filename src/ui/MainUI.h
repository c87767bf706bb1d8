#pragma once
// The hub between runs: a tap on the background starts a run; the top bar, the side columns and
// the bottom panel slide out while a run plays or a full screen is open, and back in after.
#include <functional>
#include <memory>

#include "engine/Vector.h"
#include "records/UserRecords.h"
#include "ui/CollectBtn.h"
#include "ui/UIWindow.h"

class BattleBar;

class MainUI : public UIWindow {
public:
    static bool actionOver;   // no enter/leave motion is running
    static bool IsHide;       // slid out
    static Vector2 COIN_POS;  // root point where flying coins land

    // The show action of the main screen, when it is shown (the back button's last step).
    static void PlayMainShowAction();
    // Opens a full screen from the main screen: slides the main screen out first.
    static void ShowUIByHideMain(UIId id, std::any data = {}, UICallBack callBack = nullptr);

    void playShowAction(std::function<void()> callback);
    void playHideAction(std::function<void()> callback, bool hideBar);
    void UpdateBattleBar();
    bool gameStartAble = false;
    ~MainUI() override;
    using UIWindow::Update;
    void Update(float dt, float now, int64_t frame) override;
    CollectBtn* collectBtn() const { return _collectBtn.get(); }
    // The rating prompt, once its city and runs are reached (twice at most).
    void CheckLike();

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void OnTouchBg();
    void OnBattleStartBack(const QEventArgPtr& arg);
    void OnBattleOverBack(const QEventArgPtr& arg);
    void OnBattleAllOver();
    void CheckGuide();
    void OnGuideBack();
    // The promotion pop-up, once per start of the app; true when it was shown.
    bool CheckMainExtendUI();
    // A promotion picture finished downloading.
    void CheckLinkInfo(const std::string& linkId);
    // One pending message, the egg guide or the rating prompt, while no pop-up is open.
    void CheckNewMsg();
    void ShowMsg(const DataMsgInfo& msg);
    void ShowEggGuide();
    void ShowColumns(bool shown);
    void ShowTip();
    void OnTouchCollectBg();
    void CloseCollectTip(float dt);

    Controller *guideCtr = nullptr, *visibleCtr = nullptr, *btnBgCtr = nullptr;
    GObject* collectBg = nullptr;
    GObject *leftNode = nullptr, *rightNode = nullptr;
    BattleBar* battleBar = nullptr;
    std::unique_ptr<CollectBtn> _collectBtn;
    float closeTime = 0;  // seconds the offline tip has shown
    // A start request is on its way: a second tap must not count a second run.
    bool startPending = false;
};
