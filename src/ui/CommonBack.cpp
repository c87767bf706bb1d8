/*
 * Keeps the gold and diamond counters in step with ClientData through events and routes the bar's
 * buttons. OnConstruct finds the widgets, subscribes and draws the first values; SetParentUI then
 * picks the help row and supplies the window whose name goes with a video request. The tap count
 * and the gold position flag are static, so all bars share them and the coin position is measured
 * once.
 */
#include "ui/CommonBack.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "core/Util.h"
#include "sdk/ADMgr.h"
#include "sdk/SdkMgr.h"
#include "sdk/VideoPosition.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "ui/IDebugPanel.h"
#include "ui/MainUI.h"
#include "ui/SettingUI.h"
#include "ui/UIManager.h"

int CommonBack::_debugTouchTimes = 0;
bool CommonBack::_initGoldPos = false;

namespace {
constexpr int kRewardDiamond = 7;  // RecieveRewardType.Diamond

// The help row of a window by its id (FuncTipType).
int HelpIdOf(const UIWindow* ui) {
    if (!ui) return 0;
    switch (ui->_uiId) {
        case UIId::Monster: return 1;
        case UIId::Upgrade: return 2;
        case UIId::Egg: return 3;
        default: return 0;
    }
}
}  // namespace

// The event handlers from OnConstruct capture this bar and must not outlive it.
CommonBack::~CommonBack() { QEventMgr::I().removeEvent(this); }

void CommonBack::OnConstruct() {
    helpCtr = GetController("help");
    btnBack = GetChildAs<GButton>("btn_back");
    btnGold = GetChildAs<GButton>("btn_gold");
    btnDiamond = GetChildAs<GButton>("btn_diamond");
    btnHelp = GetChildAs<GButton>("btn_help");
    goldTrans = GetTransition("goldTip");
    diamondTrans = GetTransition("diamondTip");
    if (btnBack) btnBack->AddClick([] { UIManager::I().UIBack(); });
    if (btnGold)
        btnGold->AddClick([] {
            ++_debugTouchTimes;
            IDebugPanel::Current().CheckTapCounters(_debugTouchTimes, SettingUI::_debugTouchTimes);
        });
    if (btnDiamond) btnDiamond->AddClick([this] { OnTouchDiamond(); });
    if (btnHelp)
        btnHelp->AddClick([this] {
            // A window without a help row leaves tipCfg null, and the tap then does nothing.
            if (tipCfg) UIManager::I().ShowPop(tipCfg->tip);
        });
    auto& ev = QEventMgr::I();
    ev.addEvent(GameEvent::UIUpdateGold, this, QEventCallback0([this] { UpdateInfo(); }));
    ev.addEvent(GameEvent::UIUpdateDiamond, this, QEventCallback0([this] { UpdateInfo(); }));
    ev.addEvent(GameEvent::UIGoldLimit, this, QEventCallback0([this] { PlayGoldEffect(); }));
    ev.addEvent(GameEvent::UIDiamondLimit, this, QEventCallback0([this] { PlayDiamondEffect(); }));
    ev.addEvent(GameEvent::UIMainActionOver, this, QEventCallback0([this] { CheckGoldPosition(); }));
    UpdateInfo();
}

void CommonBack::SetParentUI(UIWindow* parent) {
    _parent = parent;
    const int helpId = HelpIdOf(parent);
    tipCfg = DataCache::I().GetById<TableTip>(helpId);
    // Page 0 goes with a window that has a help row, page 1 with one that has none.
    if (helpCtr) helpCtr->SetSelectedIndex(tipCfg ? 0 : 1);
}

void CommonBack::SetBtnVisible(bool back, bool money, bool help) {
    if (btnBack) btnBack->SetVisible(back);
    if (btnGold) btnGold->SetVisible(money);
    if (btnDiamond) btnDiamond->SetVisible(money);
    if (btnHelp) btnHelp->SetVisible(help);
}

void CommonBack::UpdateInfo() {
    if (btnGold) btnGold->SetTitle(Util::NumberToString(double(ClientData::I().Gold)));
    if (btnDiamond) btnDiamond->SetTitle(Util::NumberToString(double(ClientData::I().Diamond)));
}

void CommonBack::CheckGoldPosition() {
    // A bar that is off the stage has no useful global position. The flag then stays unset, so a
    // later UIMainActionOver event, on this bar or another, can still measure it.
    if (_initGoldPos || !btnGold || !btnGold->onStage()) return;
    _initGoldPos = true;
    // The offset moves the point from the button's origin into the button: an origin at (100, 20)
    // gives (130, 45). CollectBtn sends its flying coins to this point.
    const Vector2 p = btnGold->LocalToGlobal({0, 0}) + Vector2{30, 25};
    MainUI::COIN_POS = p;
    QLog::Log("金币坐标=" + ToText(double(p.x)) + " ," + ToText(double(p.y)));
}

void CommonBack::OnTouchDiamond() {
    // While no video can be watched, the tap leads to the JewelCD window and no request is made.
    if (!ClientData::I().CheckCanWatch()) {
        UIManager::I().ShowUI(UIId::JewelCD);
        return;
    }
    if (GameCfg::OPEN_VEDIO_TEST) {
        UIManager::I().ShowUI(UIId::TestVedio, {}, [](const std::any& result) {
            // The cast gives null if the window returns nothing or another type, so the reward is
            // requested only for a bool that is true.
            const bool* ok = std::any_cast<bool>(&result);
            if (ok && *ok) NetUtils::GameRecieveReward(kRewardDiamond, "");
        });
        return;
    }
    SdkMgr::I().LogRequsetVideo(VideoPosition::AddDiamond);
    // A bar with no parent window, or with an unnamed one, reports its position as MainUI.
    const std::string pos = _parent && !_parent->_uiName.empty() ? _parent->_uiName : "MainUI";
    ADMgr::I().PlayVedio(pos, [](bool success) {
        // A video that did not succeed asks for no reward.
        if (success) NetUtils::GameRecieveReward(kRewardDiamond, "");
    });
}

void CommonBack::PlayGoldEffect() {
    if (goldTrans) goldTrans->Play();
}

void CommonBack::PlayDiamondEffect() {
    if (diamondTrans) diamondTrans->Play();
    // The same test as in OnTouchDiamond decides the window, so a shortage offers a video only
    // when one can be watched.
    UIManager::I().ShowUI(ClientData::I().CheckCanWatch() ? UIId::WatchVedio : UIId::JewelCD);
}
