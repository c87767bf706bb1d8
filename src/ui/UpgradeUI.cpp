/*
 * Shows one monster with its food cells and level, and lets the player request an upgrade. Each
 * show picks a monster, subscribes to game events and refreshes; a touched list cell and the
 * refresh both pass through OnTouchListCell, which updates the cells, skeleton, name and picture.
 * Server replies come back as events and play a reaction on the shared skeleton host.
 * selectMonsterId keeps the choice between refreshes and between shows.
 */
#include "ui/UpgradeUI.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "rules/MonsterControl.h"
#include "run/City.h"
#include "server/NetMessageBase.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableMonster.h"
#include "ui/BottomList.h"
#include "ui/ItemCell.h"
#include "ui/MonsterSpine.h"
#include "ui/SkillTip.h"
#include "ui/StarNode.h"
#include "ui/WindowParam.h"

void UpgradeUI::OnInit() {
    // The base must run first, because it creates the content that the look-ups below search. An
    // element that is missing or of another type leaves nullptr, hence the tests before each use.
    UIWindow::OnInit();
    txtName = GetLoader("txt_name");
    monsterIcon = GetLoader("icon");
    monsterSpine = dynamic_cast<MonsterSpine*>(GetChildByName("monsterSpine"));
    starNode = dynamic_cast<StarNode*>(GetChildByName("starNode"));
    skillTip = dynamic_cast<SkillTip*>(GetChildByName("skillTip"));
    bottomList = dynamic_cast<BottomList*>(GetChildByName("bottomList"));
    state = getController("upgrade");
    commonSpineCtr = getController("spine");
    for (int k = 0; k < FOOD_CELLS; ++k)
        itemcells[size_t(k)] = dynamic_cast<ItemCell*>(GetChildByName("material" + std::to_string(k + 1)));
    AddButtonEvent("upgrade", EventCallback0([this] { OnTouchUpgrade(); }));
    AddButtonEvent("btnShield", EventCallback0([this] {
                       if (monsterSpine) monsterSpine->Run();
                   }));
}

void UpgradeUI::OnShown() {
    _upgrading = false;
    _openedForMonster = false;
    // Without an int parameter the previous choice stays. With one, selectMonsterId already equals
    // the id about to be shown, so _openedForMonster is needed to make OnTouchListCell refresh the
    // name and icon anyway.
    if (const int* id = WindowParam<int>(_initParam)) {
        selectMonsterId = *id;
        _openedForMonster = true;
    }
    AddCustomEvent(GameEvent::UIUpdateMonster, QEventCallback0([this] { UpdateMonsterList(); }));
    AddCustomEvent(GameEvent::UIUpdateTool, QEventCallback0([this] { UpdateMonsterList(); }));
    AddCustomEvent(GameEvent::UIOnTouchMonsterCell, QEventCallback1([this](const QEventArgPtr& a) {
                       if (const int* id = QEventValue<int>(a)) OnTouchListCell(*id);
                   }));
    AddCustomEvent(GameEvent::NetFeedMonsterRep,
                   QEventCallback1([this](const QEventArgPtr& a) { PlayReaction(a, ANI_FED); }));
    AddCustomEvent(GameEvent::NetUpgradeMonsterRep, QEventCallback1([this](const QEventArgPtr& a) {
                       // Cleared before the result is looked at, so a refused upgrade also lets
                       // the player try again.
                       _upgrading = false;
                       PlayReaction(a, ANI_UPGRADED);
                   }));
    UpdateMonsterList();
}

void UpgradeUI::OnHideEnd() {
    // Only the monster's own skeleton is removed here; UIWindow::OnHide has already hidden the
    // reaction skeleton.
    if (monsterSpine) monsterSpine->RemoveSpine();
}

void UpgradeUI::UpdateMonsterList() {
    if (bottomList) bottomList->UpdateList(UIId::Upgrade, selectMonsterId);
    // Falls back to the player's current monster while nothing has been selected.
    OnTouchListCell(selectMonsterId > 0 ? selectMonsterId : ClientData::I().CurMonsterId);
}

void UpgradeUI::OnTouchListCell(int id) {
    const TableMonster* row = DataCache::I().GetById<TableMonster>(id);
    // An id of 0 or less means no monster and is not logged. The row is nullptr in both cases, and
    // the calls below accept that.
    if (!row && id > 0) QLog::LogError("UpgradeUI: no monster {0} in the monster table", id);
    UpdateItem(row, id);
    if (row && ClientData::I().CheckOwnMonster(id) && monsterSpine)
        monsterSpine->ShowSpine(row->spine, row->dir, 1, false);
    if (id != selectMonsterId || _openedForMonster) ShowNameAndIcon(row, id);
    _openedForMonster = false;
    // Stored last, because the test above compares the new id with the previous one.
    selectMonsterId = id;
}

void UpgradeUI::ShowNameAndIcon(const TableMonster* row, int id) {
    if (txtName) txtName->SetURL(row ? GameCfg::MON_NAME_PATH + row->logo1 : "");
    if (!monsterIcon) return;
    // An owned monster appears as a skeleton, so the still picture is cleared. One not owned gets
    // the picture at double size and loses the skeleton left by the previous choice.
    if (row && ClientData::I().CheckOwnMonster(id)) {
        monsterIcon->Clear();
    } else if (row && id > 0) {
        if (monsterSpine) monsterSpine->RemoveSpine();
        monsterIcon->SetURL(GameCfg::MON_ICON_PATH + row->pic2);
        monsterIcon->SetScale(2, 2);
    } else {
        monsterIcon->Clear();
        for (ItemCell* cell : itemcells)
            if (cell) cell->Reset();
    }
}

void UpgradeUI::UpdateItem(const TableMonster* row, int id) {
    if (!row) {
        for (ItemCell* cell : itemcells)
            if (cell) cell->Reset();
        if (state) state->SetSelectedIndex(PAGE_FEEDING);
        return;
    }
    if (skillTip) skillTip->SetMonsterId(id);
    const MonsterInfo* owned = ClientData::I().GetMonsterInfo(id);
    // A monster not yet owned is displayed as level 1, with the costs of that level.
    const int level = owned ? owned->level : 1;
    if (starNode) starNode->SetStar(level);
    for (int k = 0; k < FOOD_CELLS; ++k)
        if (ItemCell* cell = itemcells[size_t(k)]) cell->SetFeedInfo(id, k);
    const std::vector<int>* foods = MonsterControl::GetUpgradeCost(id, level);
    const size_t needed = foods ? foods->size() : 0;
    int page = PAGE_FEEDING;
    // If two foods are needed, one fed stays on the feeding page and two give the ready page, or
    // the max page at MONSTER_MAX_LEVEL. No cost list counts as zero needed. A monster not owned
    // stays on the feeding page.
    if (owned && owned->feeded.size() >= needed) page = level < GameCfg::MONSTER_MAX_LEVEL ? PAGE_READY : PAGE_MAX;
    if (state) state->SetSelectedIndex(page);
}

void UpgradeUI::OnTouchUpgrade() {
    // Repeated touches are ignored until the reply arrives or the window is shown again, so one
    // request is sent at a time.
    if (_upgrading || selectMonsterId <= 0) return;
    _upgrading = true;
    NetUtils::UpgradeMonster(selectMonsterId);
}

void UpgradeUI::PlayReaction(const QEventArgPtr& arg, const char* animation) {
    const auto* rep = QEventCast<NetMessageBase>(arg);
    // Only a reply with result 0 is celebrated; a failed one or another message type changes
    // nothing.
    if (!rep || rep->result != 0) return;
    if (commonSpineCtr) commonSpineCtr->SetSelectedIndex(1);
    // The skeleton is loaded without autoplay, since that would start "animation"; PlaySpine below
    // starts the one asked for. Page 1 of the controller is selected until the completion callback
    // returns it to 0.
    ShowSpine(City::RES_SPINE_HEART, false, false, [this] {
        QLog::Log("播放结束！！");
        // After the skeleton's own completion call has returned: hiding hands it back to its pool.
        GRoot::I().Defer([this] {
            if (commonSpineCtr) commonSpineCtr->SetSelectedIndex(0);
            HideSpine();
        });
    });
    PlaySpine(animation);
}
