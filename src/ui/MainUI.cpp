/*
 * Runs the main screen around a battle: it slides in, lets the player open windows or start a run,
 * slides out and returns on GAME_RESET. playShowAction and playHideAction drive the flags that
 * gate input: actionOver blocks windows during a slide, gameStartAble blocks starts until the
 * screen is fully in, and startPending covers a start request still unanswered. Every frame,
 * Update also looks for one thing to put before the player: a message, the egg guide or the rating
 * prompt.
 */
#include "ui/MainUI.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/AudioMgr.h"
#include "core/GameEvent.h"
#include "core/QStorage.h"
#include "records/ServerTypes.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "sdk/Policy.h"
#include "sdk/SDKEvent.h"
#include "server/LocalKey.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "ui/BattleBar.h"
#include "ui/ExtendNode.h"
#include "ui/IDebugPanel.h"
#include "ui/UIManager.h"

// False while a slide is running. It is static because the panels in MainNodes read it before
// opening windows.
bool MainUI::actionOver = true;
// True from the start of a slide out until the next slide in has finished, not just during the
// animation.
bool MainUI::IsHide = false;
Vector2 MainUI::COIN_POS{220, 40};

namespace {
constexpr int kFirstCity = 2001;
constexpr float kCollectTipSeconds = 3;
constexpr float kGuideSpineScale = 100;

bool Muted() { return QStorage::I().getBool(LocalKey::MUTED); }

MainUI* ShownMain() { return dynamic_cast<MainUI*>(UIManager::I().GetShownUI(UIId::Main)); }
}  // namespace

// ---- MainUI ----

void MainUI::PlayMainShowAction() {
    if (MainUI* main = ShownMain()) main->playShowAction(nullptr);
}

// Opens a window once the main screen has slid away. The request is dropped, not queued, during a
// run or another slide; if the main screen isn't up, the window opens at once.
void MainUI::ShowUIByHideMain(UIId id, std::any data, UICallBack callBack) {
    if (!BattleMgr::I().IsOutSide() || !actionOver) return;
    MainUI* main = ShownMain();
    if (!main) {
        UIManager::I().ShowUI(id, std::move(data), std::move(callBack));
        return;
    }
    main->playHideAction(
        [id, data = std::move(data), callBack = std::move(callBack)] { UIManager::I().ShowUI(id, data, callBack); },
        true);
}

void MainUI::OnInit() {
    UIWindow::OnInit();
    guideCtr = getController("guide");
    visibleCtr = getController("visible");
    btnBgCtr = getController("bg");
    battleBar = dynamic_cast<BattleBar*>(GetProgressBar("battle_bar"));
    leftNode = GetChildByName("left_node");
    rightNode = GetChildByName("right_node");
    collectBg = GetChildByName("tip_touch");
    if (collectBg) collectBg->SetVisible(false);
    if (GButton* btn = GetButton("btn_collect")) {
        _collectBtn = std::make_unique<CollectBtn>(btn);
        // Collect first, then close a tip that was already showing (not the one this tap opens).
        btn->AddClick([this] {
            const bool tipShown = collectBg && collectBg->visible();
            _collectBtn->OnTouchCollect(actionOver);
            if (tipShown) OnTouchCollectBg();
        });
    }
    if (collectBg) collectBg->AddClick([this] { OnTouchCollectBg(); });
    AddButtonEvent("btn_bg", [this] { OnTouchBg(); });
    // The guide's start area does the same as the background, so following the guide starts a real
    // run.
    if (GObject* g = contentPane()->GetChild("guide_start")) g->AddClick([this] { OnTouchBg(); });
}

// Puts the flags and pages back to their resting state before the slide in, as an earlier showing
// may have left them on their hidden values.
void MainUI::OnShown() {
    if (guideCtr) guideCtr->SetSelectedIndex(0);
    if (visibleCtr) visibleCtr->SetSelectedIndex(0);
    actionOver = true;
    gameStartAble = true;
    if (btnBgCtr) btnBgCtr->SetSelectedIndex(0);
    playShowAction(nullptr);
    if (!Muted()) AudioMgr::I().PlayBGM(City::MUSIC_BGM_MAIN, true);
    BattleMgr::I().InitScene();
    NetUtils::CheckGiftInfo();
    UpdateBattleBar();
    CheckGuide();
    AddCustomEvent(GameEvent::GAME_RESET, QEventCallback0([this] { OnBattleAllOver(); }));
    AddCustomEvent(GameEvent::NetBattleStartRep,
                   QEventCallback1([this](const QEventArgPtr& a) { OnBattleStartBack(a); }));
    AddCustomEvent(GameEvent::NetBattleOverRep,
                   QEventCallback1([this](const QEventArgPtr& a) { OnBattleOverBack(a); }));
    AddCustomEvent(GameEvent::NetGuideRep, QEventCallback0([this] { OnGuideBack(); }));
    AddCustomEvent(GameEvent::UIUpdateCity, QEventCallback0([this] { UpdateBattleBar(); }));
    AddCustomEvent(GameEvent::CLICK_OFFLINE, QEventCallback0([this] { ShowTip(); }));
    AddCustomEvent(SDKEvent::ADResDownSuccess, QEventCallback1([this](const QEventArgPtr& a) {
                       const std::string* linkId = QEventValue<std::string>(a);
                       // A payload that isn't a string becomes an empty id, which CheckLinkInfo
                       // rejects.
                       CheckLinkInfo(linkId ? *linkId : std::string());
                   }));
    if (_collectBtn) _collectBtn->UpdateUI();
}

MainUI::~MainUI() = default;

void MainUI::Update(float dt, float now, int64_t frame) {
    UIWindow::Update(dt, now, frame);
    if (_collectBtn) _collectBtn->Update(dt);
    CheckNewMsg();
    CloseCollectTip(dt);
}

void MainUI::ShowTip() {
    if (!collectBg) return;
    collectBg->SetVisible(true);
    // Restarts the wait, so showing the tip again gives it the full three seconds.
    closeTime = 0;
}

// Shared by taps and the timeout. The visibility test makes a second call harmless, so SetTipPage
// runs once per tip.
void MainUI::OnTouchCollectBg() {
    if (!collectBg || !collectBg->visible()) return;
    collectBg->SetVisible(false);
    if (_collectBtn) _collectBtn->SetTipPage(1);
}

void MainUI::CloseCollectTip(float dt) {
    if (!collectBg || !collectBg->visible()) return;
    closeTime += dt;
    if (closeTime > kCollectTipSeconds) OnTouchCollectBg();
}

void MainUI::ShowColumns(bool shown) {
    if (leftNode) leftNode->SetVisible(shown);
    if (rightNode) rightNode->SetVisible(shown);
}

// Slides the screen in. Input stays blocked until done runs, either at the end of the animation or
// at once if there is none.
void MainUI::playShowAction(std::function<void()> callback) {
    if (visibleCtr) visibleCtr->SetSelectedIndex(0);
    actionOver = false;
    gameStartAble = false;
    ShowColumns(true);
    NetUtils::CheckGiftInfo();
    RefreshExtendNode();
    // The side columns appear once the player has got past city 2001: with 2001 as the farthest
    // they are hidden, with 2002 they stay.
    if (ClientData::I().FarestCityId <= kFirstCity) ShowColumns(false);
    auto done = [this, callback = std::move(callback)] {
        gameStartAble = true;
        if (battleBar) battleBar->SetVisible(true);
        if (btnBgCtr) btnBgCtr->SetSelectedIndex(0);
        if (callback) callback();
        CheckGuide();
        QEventMgr::I().dispatchEvent(GameEvent::UIMainActionOver);
        // Set after the callback, the guide check and the event, so a ShowUIByHideMain call made
        // from any of them is refused.
        actionOver = true;
        IsHide = false;
    };
    if (_showAnimate) _showAnimate->Play(done);
    else done();
}

// Slides the screen out and runs the callback at the end. gameStartAble stays false afterwards; it
// takes a new showing or a finished slide in to allow a start again.
void MainUI::playHideAction(std::function<void()> callback, bool hideBar) {
    IsHide = true;
    actionOver = false;
    gameStartAble = false;
    if (_extendNode) _extendNode->OnHide(true);
    // The guide is a separate window, so it would stay on screen while the button it points at
    // slides away.
    UIManager::I().HideUI(UIId::Guide);
    if (hideBar && battleBar) battleBar->SetVisible(false);
    auto done = [this, callback = std::move(callback)] {
        // The hidden page is selected before the callback, so a window opened there appears over a
        // screen already out of the way.
        if (visibleCtr) visibleCtr->SetSelectedIndex(1);
        if (callback) callback();
        actionOver = true;
    };
    if (_hideAnimate) _hideAnimate->Play(done);
    else done();
}

void MainUI::OnTouchBg() {
    IDebugPanel::Current().SwitchDebugBtn(false);
    if (!BattleMgr::I().IsOutSide() || !gameStartAble || startPending) return;
    // Further taps are ignored until the answer arrives, so impatient tapping sends one request.
    startPending = true;
    NetUtils::SendGameStart(ClientData::I().CurCityId);
}

void MainUI::OnBattleStartBack(const QEventArgPtr& arg) {
    // Cleared before any check, so an unreadable or refused answer still lets the player try
    // again.
    startPending = false;
    const auto* rep = QEventCast<S2CBattleStartResponse>(arg);
    if (!rep) return;
    if (rep->result != 0) {
        UIManager::I().ShowPop(rep->errMsg);
        return;
    }
    // Things may have changed since the tap: if a window was opened meanwhile, playHideAction has
    // cleared gameStartAble and the run must not begin behind it.
    if (!BattleMgr::I().IsOutSide() || !gameStartAble) return;
    if (!ClientData::I().GuideOver) NetUtils::Guide(static_cast<int>(GuideType::Normal));
    playHideAction(nullptr, true);
    if (btnBgCtr) btnBgCtr->SetSelectedIndex(1);
    QEventMgr::I().dispatchEvent(GameEvent::GAME_START, MakeEventArg(rep->gameTimes));
    if (!Muted()) AudioMgr::I().PlayBGM(City::MUSIC_BGM_GAME, true);
}

// The event argument is passed on as it is; the reward window gets it as its show parameter.
void MainUI::OnBattleOverBack(const QEventArgPtr& arg) { UIManager::I().ShowUI(UIId::ProgressReward, arg); }

void MainUI::OnBattleAllOver() {
    playShowAction(nullptr);
    if (!Muted()) AudioMgr::I().PlayBGM(City::MUSIC_BGM_MAIN, true);
}

void MainUI::UpdateBattleBar() {
    if (!battleBar) return;
    const ClientData& cd = ClientData::I();
    // Cities other than the farthest one show a full bar. For the farthest, a best distance of 350
    // out of 1000 gives 350 * 100 / 1000 = 35; a missing row, missing city info or zero distance
    // gives 0, which also avoids dividing by zero.
    int value = 100;
    if (cd.CurCityId == cd.FarestCityId) {
        const int id = cd.CurCityId;
        const TableMap* row = DataCache::I().GetById<TableMap>(id);
        const CityInfo* info = cd.GetCityInfo(id);
        value = row && row->distance != 0 && info ? info->hisDistance * 100 / row->distance : 0;
    }
    battleBar->progressTo(float(value), true);
}

// After the guide this offers the promotion, or else the cached reward; when the promotion opens,
// its own OnHideEnd handles the reward. During the guide it picks the page by GuideIndex: 0 or
// less gives page 1, 1 gives page 2 with the spine, and higher values change nothing.
void MainUI::CheckGuide() {
    ClientData& cd = ClientData::I();
    if (cd.GuideOver) {
        if (!CheckMainExtendUI()) cd.CheckCacheReward();
        return;
    }
    if (!guideCtr) return;
    if (cd.GuideIndex <= 0) {
        guideCtr->SetSelectedIndex(1);
    } else if (cd.GuideIndex == 1) {
        guideCtr->SetSelectedIndex(2);
        ShowSpine(City::RES_SPINE_GUIDE, kGuideSpineScale, true);
    }
}

void MainUI::OnGuideBack() {
    if (guideCtr) guideCtr->SetSelectedIndex(0);
    HideSpine();
}

// Returns true only if it opened the pop-up, which tells CheckGuide to hold back the reward.
// MainExtendShow is set by the pop-up itself and blocks later calls.
bool MainUI::CheckMainExtendUI() {
    Policy& policy = Policy::I();
    if (policy.MainExtendShow) return false;
    std::shared_ptr<LinkInfo> link = policy.RandomLinkInfo();
    if (!link || !link->LoadOK) return false;
    UIManager::I().ShowUI(UIId::MainExtend, link);
    return true;
}

// Covers a picture that finishes downloading after CheckGuide has already looked. It must not
// interrupt a run or the guide, hence the early return.
void MainUI::CheckLinkInfo(const std::string& linkId) {
    if (linkId.empty() || !BattleMgr::I().IsOutSide() || !ClientData::I().GuideOver) return;
    Policy& policy = Policy::I();
    std::shared_ptr<LinkInfo> link = policy.GetInfoById(linkId);
    if (link && !policy.MainExtendShow && link->LoadOK) UIManager::I().ShowUI(UIId::MainExtend, link);
}

void MainUI::CheckNewMsg() {
    ClientData& cd = ClientData::I();
    // The screen is slid out but still up during a run: news waits for the run to end, or a
    // pop-up would cover the run and catch its steering taps.
    if (!BattleMgr::I().IsOutSide()) return;
    // The egg guide sits on the top layer: it gives way to any pop-up and comes back once they close.
    if (!UIManager::I().CanShowPopMsg()) UIManager::I().HideUI(UIId::Guide);
    if (!actionOver || !cd.GuideOver || !UIManager::I().CanShowPopMsg()) return;
    // A message comes first and ends this frame's search, so the guide and the rating prompt wait
    // their turn.
    if (const DataMsgInfo* msg = cd.GetMsgInfo()) {
        ShowMsg(*msg);
        return;
    }
    // The egg guide needs its button in view; with the left column hidden or the screen slid out,
    // the rating prompt gets its chance instead.
    if (IsHide || !leftNode || !leftNode->visible() || !cd.CheckGuideEgg()) {
        CheckLike();
        return;
    }
    ShowEggGuide();
}

void MainUI::ShowMsg(const DataMsgInfo& msg) {
    switch (msg.proType) {
        case PropertyType::Monster:
        case PropertyType::Egg: UIManager::I().ShowUI(UIId::NewMonsterTip, msg); break;
        case PropertyType::City: UIManager::I().ShowUI(UIId::NewCityTip, msg); break;
        // Other kinds have no pop-up here, so they are passed to ReadMsg straight away.
        default: ClientData::I().ReadMsg(msg.id); break;
    }
}

void MainUI::ShowEggGuide() {
    // Shown once and left up: showing it again every frame would restart the pointing hand.
    // Never a hand on a button whose screen cannot open yet.
    if (UIManager::I().GetShownUI(UIId::Guide) || !UIManager::I().HasDesign(UIId::Egg)) return;
    auto* column = dynamic_cast<GComponent*>(leftNode);
    GObject* egg = column ? column->GetChild("btn_egg") : nullptr;
    if (!egg) return;
    // The button's position is relative to its column, so the two are added: a column at (20, 300)
    // with a button at (10, 80) gives (30, 380).
    UIManager::I().ShowUI(UIId::Guide,
                          GuideParam(leftNode->x() + egg->x(), leftNode->y() + egg->y(), egg->width(), egg->height()));
}

// Asks for a rating at most twice, as counted by ShowLikeTime: 0 uses the FIRST limits, 1 the
// SECOND ones, and above 1 it stops. Both the city reached and the number of plays must meet the
// limit.
void MainUI::CheckLike() {
    const ClientData& cd = ClientData::I();
    if (cd.ShowLikeTime > 1) return;
    // A play count below both limits can't pass the last test, so this leaves before the table
    // lookup; the method runs on many frames.
    if (cd.ShowLikePlayNum < GameCfg::FIRST_TIP_PLAY_NUM && cd.ShowLikePlayNum < GameCfg::SECOND_TIP_PLAY_NUM) return;
    const int farest = cd.FarestCityId;
    const int position = DataCache::I().GetIndexById<TableMap>(farest);
    const bool first = cd.ShowLikeTime <= 0;
    // position counts from 0, so index 2 is the third city and passes a limit of 3.
    if (position + 1 < (first ? GameCfg::FIRST_TIP_CITY : GameCfg::SECOND_TIP_CITY)) return;
    if (cd.ShowLikePlayNum >= (first ? GameCfg::FIRST_TIP_PLAY_NUM : GameCfg::SECOND_TIP_PLAY_NUM))
        UIManager::I().ShowUI(UIId::Like);
}
