/*
 * Draws one monster of a list row and reports taps on it. SetMonster stores the row's screen flags
 * and selection, then SetMonsterId looks up the table row, changes the picture and calls Refresh,
 * which reads ownership from ClientData. A tap does not move the selection here; it dispatches
 * UIOnTouchMonsterCell with the id and leaves the reaction to the listeners.
 */
#include "ui/MonsterCell.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableMonster.h"
#include "ui/CompLookup.h"

void MonsterCell::OnConstruct() {
    GButton::OnConstruct();
    // Selectable, but the rows select on the touch event, for every row at once.
    mode = ButtonMode::Radio;
    changeStateOnClick = false;
    newCtr = CompLookup::Ctrl(this, "new");
    stateCtr = CompLookup::Ctrl(this, "state");
    touchEffect = CompLookup::Trans(this, "touch");
    AddClick([this] { OnTouch(); });
}

void MonsterCell::SetMonster(int monsterId, UIId uiId, int select) {
    // These three fields must be set before SetMonsterId, whose closing Refresh reads them.
    showAttackTip = uiId == UIId::Monster;
    showUpgradeTip = uiId == UIId::Upgrade;
    selectId = select;
    SetMonsterId(monsterId);
}

void MonsterCell::SetMonsterId(int id) {
    if (id <= 0) {
        _monsterId = id;
        SetVisible(false);
        return;
    }
    const TableMonster* row = DataCache::I().GetById<TableMonster>(id);
    if (!row) {
        QLog::LogError("MonsterCell: no monster {0} in the monster table", id);
        _monsterId = 0;
        SetIcon("");
        SetVisible(false);
        return;
    }
    SetVisible(true);
    // The picture is set only for a changed id, so a repeated call just refreshes the state. Both
    // hiding paths store an id of 0 or less, so the next valid id gets its picture again.
    if (id != _monsterId) SetIcon(GameCfg::MON_ICON_PATH + row->pic);
    _monsterId = id;
    Refresh();
}

void MonsterCell::Refresh() {
    const ClientData& cd = ClientData::I();
    const MonsterInfo* owned = cd.GetMonsterInfo(_monsterId);
    if (!owned) {
        if (stateCtr) stateCtr->SetSelectedIndex(STATE_NOT_OWNED);
        if (newCtr) newCtr->SetSelectedIndex(0);
    } else {
        // Only the monster screen tells the monster in use apart; on other screens it shows
        // STATE_NORMAL.
        const bool inUse = showAttackTip && _monsterId == cd.CurMonsterId;
        if (stateCtr) stateCtr->SetSelectedIndex(inUse ? STATE_IN_USE : STATE_NORMAL);
        const bool news = owned->isNew || (showUpgradeTip && cd.CheckMonsterUpgrade(_monsterId));
        if (newCtr) newCtr->SetSelectedIndex(news ? 1 : 0);
    }
    // Rows are reused as the list scrolls, so every cell takes the selection afresh, owned or not.
    SetSelected(_monsterId == (selectId > 0 ? selectId : cd.CurMonsterId));
}

void MonsterCell::OnTouch() {
    if (_monsterId <= 0) return;
    if (touchEffect) touchEffect->Play();
    const MonsterInfo* owned = ClientData::I().GetMonsterInfo(_monsterId);
    // The cell does not clear isNew itself, so the mark goes only when the record has changed and
    // Refresh runs again.
    if (owned && owned->isNew) NetUtils::SendReadMail(_monsterId, static_cast<int>(MsgType::Monster));
    QEventMgr::I().dispatchEvent(GameEvent::UIOnTouchMonsterCell, MakeEventArg(_monsterId));
}
