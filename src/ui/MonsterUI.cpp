/*
 * Shows the selected monster and turns the button taps into requests or screen changes. Every
 * selection passes through OnTouchMonsterCell, which stores the table rows and hands over to
 * ShowOwned or ShowWayToGet; these choose a page of the "state" controller. That page is more than
 * looks, because OnTouchAttack and OnTouchShare read it back to decide what a tap does. Answers
 * arrive as events and either redraw the selection or leave the screen.
 */
#include "ui/MonsterUI.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "sdk/DeviceMgr.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableEgg.h"
#include "table/TableMap.h"
#include "table/TableMonster.h"
#include "ui/BottomList.h"
#include "ui/MonsterSpine.h"
#include "ui/SkillTip.h"
#include "ui/StarNode.h"
#include "ui/UIManager.h"

namespace {
// The values of an egg row's producetype. They also decide how producevalue is read: as a city id
// for FromCity, as a network number for FromShare.
enum ProduceType { FromCity = 1, FromShare = 2, FromShop = 3 };

// The page of the network an egg is shared on (1 Facebook, 2 Twitter, 3 Instagram); -1 otherwise.
int SharePage(int network) { return network >= 1 && network <= 3 ? MonsterUI::PAGE_FACEBOOK + network - 1 : -1; }

// Every page but the first two yields the Instagram address, so the caller must make sure it is on
// a share page first.
const std::string& ShareUrl(int page) {
    if (page == MonsterUI::PAGE_FACEBOOK) return GameCfg::FB_URL;
    if (page == MonsterUI::PAGE_TWITTER) return GameCfg::TWITTER_URL;
    return GameCfg::INS_URL;
}
}  // namespace

void MonsterUI::OnInit() {
    UIWindow::OnInit();
    monsterCtr = getController("state");
    monsterIcon = GetLoader("icon");
    monsterName = GetLoader("loader_monster_name");
    cityLoader = GetLoader("loader_city");
    descText = GetTextField("txt_desc");
    // A child that is missing or of another class becomes null here, which is why each use below
    // tests its pointer.
    monsterSpine = dynamic_cast<MonsterSpine*>(GetChildByName("monsterSpine"));
    skillTip = dynamic_cast<SkillTip*>(GetChildByName("skillTip"));
    starNode = dynamic_cast<StarNode*>(GetChildByName("starNode"));
    bottomList = dynamic_cast<BottomList*>(GetChildByName("bottomList"));
    // The id is read at the tap, not when the button is wired, so the upgrade screen opens for the
    // monster selected at that moment.
    AddButtonEvent("btn_upgrade", EventCallback0([this] { UIManager::I().ShowUI(UIId::Upgrade, _selectMonsterId); }));
    AddButtonEvent("btn_attack", EventCallback0([this] { OnTouchAttack(); }));
    AddButtonEvent("btnShield", EventCallback0([this] {
                       if (monsterSpine) monsterSpine->Run();
                   }));
    AddButtonEvent("btn_share", EventCallback0([this] { OnTouchShare(); }));
}

void MonsterUI::OnShown() {
    // An answer that did not come during an earlier showing must not keep the share button
    // blocked.
    _sharing = false;
    if (bottomList) bottomList->UpdateList(UIId::Monster, _selectMonsterId);
    // An egg or a monster may have come (a share's egg arrives when the player is back): the
    // selected monster's page follows too.
    AddCustomEvent(GameEvent::NetPropChange, QEventCallback0([this] {
                       if (bottomList) bottomList->UpdateList(UIId::Monster, _selectMonsterId);
                       OnTouchMonsterCell(_selectMonsterId);
                   }));
    AddCustomEvent(GameEvent::NetEggRep, QEventCallback1([this](const QEventArgPtr& a) { OnEggRep(a); }));
    AddCustomEvent(GameEvent::NetChangeMonsterRep,
                   QEventCallback1([this](const QEventArgPtr& a) { OnChangeMonster(a); }));
    AddCustomEvent(GameEvent::UIOnTouchMonsterCell, QEventCallback1([this](const QEventArgPtr& a) {
                       if (const int* id = QEventValue<int>(a)) OnTouchMonsterCell(*id);
                   }));
    SetPage(PAGE_IN_USE);
    // An earlier selection is kept; without one the monster in use is taken, the same fallback
    // MonsterCell uses for a select id of 0.
    OnTouchMonsterCell(_selectMonsterId > 0 ? _selectMonsterId : ClientData::I().CurMonsterId);
}

void MonsterUI::OnHideEnd() {
    // Waiting for the end of the hide keeps the skeleton visible while the window leaves. It also
    // clears the stored name, so the next showing fetches a skeleton again.
    if (monsterSpine) monsterSpine->RemoveSpine();
}

// Selects a monster and redraws its page. It also runs with an unchanged id after a property
// change or an egg answer, since ownership may differ by then. An id without a table row is passed
// on as 0 and ends on PAGE_NONE.
void MonsterUI::OnTouchMonsterCell(int id) {
    monsterCfg = DataCache::I().GetById<TableMonster>(id);
    if (!monsterCfg && id > 0) QLog::LogError("MonsterUI: no monster {0} in the monster table", id);
    // The egg is found through the monster it names and may be null. OnTouchShare and OnEggRep use
    // this stored row later, so it has to change together with the selection.
    eggCfg = DataCache::I().GetTableData<TableEgg>([id](const TableEgg& e) { return e.monster == id; });
    _selectMonsterId = id;
    if (skillTip) skillTip->SetMonsterId(id);
    const MonsterInfo* owned = ClientData::I().GetMonsterInfo(id);
    if (owned && monsterCfg) ShowOwned(*monsterCfg, owned->level);
    else ShowWayToGet(monsterCfg ? id : 0);
}

void MonsterUI::ShowOwned(const TableMonster& row, int level) {
    if (monsterSpine) monsterSpine->ShowSpine(row.spine, row.dir, 1, false);
    if (monsterName) monsterName->SetURL(GameCfg::MON_NAME_PATH_2 + row.logo2);
    // On PAGE_OWNED the button sends the choice; on PAGE_IN_USE a tap does nothing.
    SetPage(row.id == ClientData::I().CurMonsterId ? PAGE_IN_USE : PAGE_OWNED);
    if (starNode) starNode->SetStar(level);
}

// First removes what only an owned monster shows, so nothing of the former selection remains. Then
// the cases are tried in order: no valid monster, an egg the player already has, and last the
// source of the egg.
void MonsterUI::ShowWayToGet(int id) {
    if (monsterSpine) monsterSpine->RemoveSpine();
    if (monsterName) monsterName->Clear();
    if (skillTip) skillTip->HideText();
    if (starNode) starNode->SetStar(1);
    if (id <= 0) {
        SetPage(PAGE_NONE);
        return;
    }
    // A held egg goes before its source: the button must then lead to the egg screen, not to the
    // city or shop the egg came from.
    if (eggCfg && ClientData::I().GetEggInfo(eggCfg->id)) {
        SetPage(PAGE_EGG);
        if (monsterIcon) {
            monsterIcon->SetURL(GameCfg::EGG_ICON_PATH_2 + std::to_string(eggCfg->id));
            // One loader serves both kinds of picture, eggs at scale 1 and monsters at 2. Each
            // branch sets its own scale, or that of the former selection would carry over.
            monsterIcon->SetScale(1, 1);
        }
        QLog::Log("有怪物蛋 {0}", eggCfg->id);
        return;
    }
    if (monsterIcon && monsterCfg) {
        monsterIcon->SetURL(GameCfg::MON_ICON_PATH + monsterCfg->pic2);
        monsterIcon->SetScale(2, 2);
    }
    if (!eggCfg) return;
    switch (eggCfg->producetype) {
        case FromShop: SetPage(PAGE_SHOP); break;
        case FromShare:
            // Network 2 gives 5 + 2 - 1 = 6, PAGE_TWITTER. An unknown network gives -1, which must
            // not reach the controller.
            if (const int page = SharePage(eggCfg->producevalue); page >= 0) SetPage(page);
            break;
        case FromCity: {
            SetPage(PAGE_CITY);
            const TableMap* city = DataCache::I().GetById<TableMap>(eggCfg->producevalue);
            // The text names the city by its place in the table, not by its id: index 4 reads as
            // city 5.
            if (descText) {
                descText->SetVar("city",
                                 std::to_string(DataCache::I().GetIndexById<TableMap>(eggCfg->producevalue) + 1));
                descText->FlushVars();
            }
            if (cityLoader) cityLoader->SetURL(city ? GameCfg::CITY_ICON_PATH + city->icon : "");
            break;
        }
        default: break;
    }
}

// What the tap does depends on the page shown. The share pages, PAGE_IN_USE and PAGE_NONE fall to
// the default and do nothing.
void MonsterUI::OnTouchAttack() {
    switch (Page()) {
        case PAGE_OWNED:
            if (_selectMonsterId <= 0) return;
            // The page turns at once, so a second tap before the answer sends nothing.
            NetUtils::SelectMonster(_selectMonsterId);
            SetPage(PAGE_IN_USE);
            break;
        case PAGE_CITY:
            QLog::Log("去城市获取怪兽");
            UIManager::I().ShowUI(UIId::City);
            break;
        case PAGE_SHOP:
            QLog::Log("去商店获取怪兽");
            UIManager::I().ShowUI(UIId::Shop);
            break;
        case PAGE_EGG:
            QLog::Log("去怪物蛋获取怪兽");
            UIManager::I().ShowUI(UIId::Egg);
            break;
        default: break;
    }
}

void MonsterUI::OnTouchShare() {
    const int page = Page();
    // The three share pages are consecutive, 5 to 7, so a range test covers them. A new page must
    // not be numbered in between.
    if (page < PAGE_FACEBOOK || page > PAGE_INSTAGRAM || _sharing) return;
    const std::string& url = ShareUrl(page);
    // The egg is the reward for sharing: without a page that opens there is no share.
    if (!DeviceMgr::IsSafeHttpsUrl(url)) {
        QLog::LogWarning("share: the network's page '{0}' is not an https address; nothing shared", url);
        return;
    }
    DeviceMgr::OpenURL(url);
    if (!eggCfg) return;
    // Set before the request goes out, so that an answer delivered within the call can still clear
    // it.
    _sharing = true;
    NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::Share), eggCfg->id);
}

// Any answer frees the share button, even a failed one. The redraw needs a success for the egg of
// the current selection, because the player may have moved to another monster meanwhile.
void MonsterUI::OnEggRep(const QEventArgPtr& arg) {
    _sharing = false;
    const auto* rep = QEventCast<S2CEggResponse>(arg);
    if (rep && rep->result == 0 && eggCfg && rep->eggId == eggCfg->id) OnTouchMonsterCell(_selectMonsterId);
}

void MonsterUI::OnChangeMonster(const QEventArgPtr& arg) {
    const auto* rep = QEventCast<S2CChangeMonsterResponse>(arg);
    // Only an accepted change leaves the screen.
    if (rep && rep->result == 0) UIManager::I().UIBack();
}

// The -1 of a missing controller matches no page, so taps then do nothing.
int MonsterUI::Page() const { return monsterCtr ? monsterCtr->selectedIndex() : -1; }

void MonsterUI::SetPage(int page) {
    if (monsterCtr) monsterCtr->SetSelectedIndex(page);
}
