/*
 * Builds the main screen's surrounding panels, which find their children by name in OnConstruct,
 * hook up clicks and subscribe to events. Data flows one way: ClientData and event payloads set
 * texts, icons and controller pages, while clicks open windows or send requests whose answers
 * return as events. Each panel subscribes with itself as the owner and removes itself in its
 * destructor, because the handlers capture this.
 */
#include "ui/MainNodes.h"

#include <algorithm>

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/Util.h"
#include "records/ServerTypes.h"
#include "run/BattleMgr.h"
#include "sdk/SdkMgr.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "ui/CommonBack.h"
#include "ui/MainUI.h"
#include "ui/UIManager.h"

namespace {
// A name missing from the design, or one that isn't a GButton, is skipped silently.
void OnClick(GComponent* owner, const char* name, EventCallback0 cb) {
    if (auto* b = owner->GetChildAs<GButton>(name)) b->AddClick(std::move(cb));
}
void SetPage(Controller* c, bool on) {
    if (c) c->SetSelectedIndex(on ? 1 : 0);
}
// Null when the event carries no bool; the callers then leave their mark unchanged.
const bool* BoolOf(const QEventArgPtr& arg) { return QEventValue<bool>(arg); }
}  // namespace

// ---- TopNode ----

TopNode::~TopNode() { QEventMgr::I().removeEvent(this); }

void TopNode::OnConstruct() {
    btnCity = GetChildAs<GButton>("btn_build");
    btnSetting = GetChildAs<GButton>("btn_setting");
    commonBack = GetChildAs<CommonBack>("node");
    txtCity = GetChildAs<GTextField>("txt_mission");
    if (commonBack) commonBack->SetBtnVisible(false, true, false);
    if (btnSetting)
        btnSetting->AddClick([] {
            // Opens nothing during a run or while the main screen is sliding. The city button
            // needs no such test here, as ShowUIByHideMain makes it itself.
            if (BattleMgr::I().IsOutSide() && MainUI::actionOver) UIManager::I().ShowUI(UIId::Setting);
        });
    if (btnCity) btnCity->AddClick([] { MainUI::ShowUIByHideMain(UIId::City); });
    QEventMgr::I().addEvent(GameEvent::NetChangeCityRep, this, QEventCallback0([this] { OnChangeCity(); }));
    QEventMgr::I().addEvent(GameEvent::UIUpdateCity, this, QEventCallback0([this] { OnChangeCity(); }));
    // The events report changes, so the starting badge has to be filled in by hand.
    OnChangeCity();
}

void TopNode::OnChangeCity() {
    const int cityId = ClientData::I().CurCityId;
    const TableMap* row = DataCache::I().GetById<TableMap>(cityId);
    // An unknown city id keeps the old badge.
    if (!row) return;
    const int index = DataCache::I().GetIndexById<TableMap>(cityId);
    if (btnCity) btnCity->SetIcon(std::string(GameCfg::CITY_ICON_PATH) + row->head);
    // The row index counts from 0, so the first city reads "1".
    if (txtCity) txtCity->SetText(std::to_string(index + 1));
}

// ---- LeftNode ----

LeftNode::~LeftNode() { QEventMgr::I().removeEvent(this); }

void LeftNode::OnConstruct() {
    monsterTipCtr = GetController("monster");
    eggTipCtr = GetController("egg");
    OnClick(this, "btn_monster", [] { MainUI::ShowUIByHideMain(UIId::Monster); });
    OnClick(this, "btn_egg", [] { MainUI::ShowUIByHideMain(UIId::Egg); });
    OnClick(this, "btn_share", [] { SdkMgr::I().shareApp(); });
    auto& ev = QEventMgr::I();
    ev.addEvent(GameEvent::UIMonsterTip, this, QEventCallback1([this](const QEventArgPtr& a) {
                    if (const bool* on = BoolOf(a)) SetPage(monsterTipCtr, *on);
                }));
    // One handler serves both egg events, so the latest of them decides whether the mark shows.
    const auto eggTip = QEventCallback1([this](const QEventArgPtr& a) {
        if (const bool* on = BoolOf(a)) SetPage(eggTipCtr, *on);
    });
    ev.addEvent(GameEvent::UIEggTip, this, eggTip);
    ev.addEvent(GameEvent::UIEggFinishTip, this, eggTip);
    CheckTip();
}

// Derives both marks from the isNew flags in ClientData. It gives the state at construction;
// afterwards the events switch the pages directly.
void LeftNode::CheckTip() {
    const ClientData& cd = ClientData::I();
    SetPage(monsterTipCtr,
            std::any_of(cd.monsterDic.begin(), cd.monsterDic.end(), [](const auto& m) { return m.isNew; }));
    SetPage(eggTipCtr, std::any_of(cd.eggList.begin(), cd.eggList.end(), [](const auto& e) { return e.isNew; }));
}

// ---- RightNode ----

RightNode::~RightNode() { QEventMgr::I().removeEvent(this); }

void RightNode::OnConstruct() {
    upgradeTipCtr = GetController("upgrade");
    giftTipCtr = GetController("gift");
    giftAni = GetTransition("giftani");
    giftIcon = GetChild("gift_icon");
    giftBtn = GetChild("btn_gift");
    OnClick(this, "btn_upgrade", [] { MainUI::ShowUIByHideMain(UIId::Upgrade); });
    OnClick(this, "btn_shop", [] { MainUI::ShowUIByHideMain(UIId::Shop); });
    OnClick(this, "btn_gift", [this] {
        if (!BattleMgr::I().IsOutSide() || !MainUI::actionOver) return;
        // Opening the gift window is what clears the mark; OnCheckGiftBack can only turn it on.
        SetPage(giftTipCtr, false);
        UIManager::I().ShowUI(UIId::Gift);
    });
    QEventMgr::I().addEvent(GameEvent::NetCheckGiftRep, this,
                            QEventCallback1([this](const QEventArgPtr& a) { OnCheckGiftBack(a); }));
    QEventMgr::I().addEvent(GameEvent::UIMonsterUpgradeTip, this, QEventCallback1([this](const QEventArgPtr& a) {
                                if (const bool* on = BoolOf(a)) SetPage(upgradeTipCtr, *on);
                            }));
    // Hidden until a gift answer arrives; MainUI requests one whenever it is shown or slides back
    // in.
    if (giftBtn) giftBtn->SetVisible(false);
}

// A missing or failed answer takes the gift button away, a good one brings it in with its
// animation. It can run many times, as each gift check is answered through it.
void RightNode::OnCheckGiftBack(const QEventArgPtr& arg) {
    const auto* rep = QEventCast<S2CGiftResponse>(arg);
    if (!rep || rep->result != 0) {
        // Tested before the button is hidden below, so the reverse animation plays only if the
        // gift was on screen.
        if (giftBtn && giftBtn->visible() && giftAni) giftAni->PlayReverse();
        if (giftIcon) giftIcon->SetVisible(false);
        if (giftBtn) giftBtn->SetVisible(false);
        return;
    }
    if (rep->isNew) SetPage(giftTipCtr, true);
    if (giftBtn) giftBtn->SetVisible(true);
    if (giftIcon) giftIcon->SetVisible(true);
    if (giftAni) giftAni->Play();
}

// ---- BottomNode ----

int BottomNode::PropTypeOfTab(int index) {
    // Tab order and type numbers differ: tab 0 is type 2 and tab 1 is type 1, while tabs 2 and 3
    // give 3 and 4. An index outside 0..3 falls back to kStrength.
    constexpr int kStrength = 1, kSpeed = 2, kGold = 3, kOffline = 4;
    switch (index) {
        case 0: return kSpeed;
        case 1: return kStrength;
        case 2: return kGold;
        case 3: return kOffline;
        default: return kStrength;
    }
}

BottomNode::~BottomNode() { QEventMgr::I().removeEvent(this); }

void BottomNode::OnConstruct() {
    listTab = GetChildAs<GList>("list_tab");
    txtCost = GetChildAs<GTextField>("txt_cost");
    txtLv = GetChildAs<GTextField>("txt_lv");
    txtValue = GetChildAs<GTextField>("txt_value");
    lvCtr = GetController("lv");
    // Only parts that exist are stored, so UpdateNode can grey them without null checks.
    for (const char* part : {"btn_next", "cost_icon", "txt_cost"})
        if (GObject* obj = GetChild(part)) costParts.push_back(obj);
    if (listTab) {
        // A tab without a "tip" child still adds a null, which keeps the later marks in step with
        // their tab index; UpdateNode skips it.
        for (int i = 0; i < listTab->numChildren(); ++i)
            if (auto* tab = dynamic_cast<GComponent*>(listTab->GetChildAt(i))) tips.push_back(tab->GetChild("tip"));
        listTab->SetSelectedIndex(0);
        listTab->onClickItem.Add([this] {
            // Tapping the tab already open changes nothing, so the refresh is spared.
            if (listTab->selectedIndex() == curIndex) return;
            curIndex = listTab->selectedIndex();
            UpdateNode();
        });
    }
    // Gold decides both the greyed button and the marks on the tabs, so any change of it redraws
    // the panel.
    QEventMgr::I().addEvent(GameEvent::UIUpdateGold, this, QEventCallback0([this] { UpdateNode(); }));
    QEventMgr::I().addEvent(GameEvent::NetEvolutionRep, this, QEventCallback1([this](const QEventArgPtr& a) {
                                const auto* rep = QEventCast<S2CEvolutionResponse>(a);
                                if (rep && rep->result == 0) UpdateNode();
                            }));
    OnClick(this, "btn_next", [this] {
        // propType is read at the moment of the tap, so the request is for the tab last drawn. The
        // new level appears when NetEvolutionRep reports success, not here.
        NetUtils::UpgradeEvolution(propType, false);
        if (!ClientData::I().GuideOver) NetUtils::Guide(static_cast<int>(GuideType::Normal));
    });
    UpdateNode();
}

namespace {
// Null means the table has no such level; UpdateNode uses that to detect the top level.
const TableUpgrade* UpgradeRow(int type, int level) {
    return DataCache::I().GetTableData<TableUpgrade>(
        [type, level](const TableUpgrade& r) { return r.type == type && r.level == level; });
}
}  // namespace

// Redraws the open tab from the player's level and gold, then the marks of the tabs. It keeps no
// earlier state, so it may be called at any time after OnConstruct has found the children.
void BottomNode::UpdateNode() {
    propType = PropTypeOfTab(curIndex);
    const int lv = ClientData::I().GetUpgradeLevel(propType);
    // Reset first, since the tab drawn before may have left the page at 1.
    if (lvCtr) lvCtr->SetSelectedIndex(0);
    // The current level's row also holds the price of the next step. Level 0 borrows row 1 for its
    // price: it shows "0" and "+0%" with the cost of row 1, while level 3 takes level, value and
    // cost from row 3.
    const TableUpgrade* priced = UpgradeRow(propType, std::max(1, lv));
    if (lv > 0) {
        if (priced) {
            if (txtLv) txtLv->SetText(std::to_string(priced->level));
            if (txtValue) txtValue->SetText("+" + std::to_string(priced->value) + "%");
        }
        if (!UpgradeRow(propType, lv + 1) && lvCtr) lvCtr->SetSelectedIndex(1);
    } else {
        if (txtLv) txtLv->SetText("0");
        if (txtValue) txtValue->SetText("+0%");
    }
    if (priced && txtCost) txtCost->SetText(Util::NumberToString(priced->cost));
    // Without a price row the button counts as unaffordable and is greyed.
    const bool affordable = priced && priced->cost <= double(ClientData::I().Gold);
    for (GObject* part : costParts) part->SetGrayed(!affordable);
    // A tab's mark: its current level's price is covered and a next level exists.
    for (size_t i = 0; i < tips.size(); ++i) {
        if (!tips[i]) continue;
        const int type = PropTypeOfTab(int(i));
        const int level = std::max(1, ClientData::I().GetUpgradeLevel(type));
        const TableUpgrade* row = UpgradeRow(type, level);
        tips[i]->SetVisible(row && UpgradeRow(type, level + 1) && row->cost <= double(ClientData::I().Gold));
    }
}
