/*
 * Fills the cells found in its list from a slice of a shared monster vector and moves their
 * selection mark when a touch event arrives. OnConstruct gathers the cells, so it must run before
 * SetRowInfo or a touch can affect them.
 */
#include "ui/CellRow.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "table/TableMonster.h"
#include "ui/CompLookup.h"
#include "ui/MonsterCell.h"

CellRow::~CellRow() { QEventMgr::I().removeEvent(this); }

void CellRow::OnConstruct() {
    if (auto* list = CompLookup::Typed<GList>(this, "list", "list"))
        for (GObject* child : list->children())
            if (auto* cell = dynamic_cast<MonsterCell*>(child)) cells.push_back(cell);
    QEventMgr::I().addEvent(GameEvent::UIOnTouchMonsterCell, this, QEventCallback1([this](const QEventArgPtr& arg) {
                                if (const int* id = QEventValue<int>(arg)) OnTouchCell(*id);
                            }));
}

void CellRow::SetRowInfo(UIId uiId, int index, const std::vector<const TableMonster*>& monsters, int selectId) {
    for (size_t k = 0; k < cells.size(); ++k) {
        // With four cells, row 2 starts at 2 * 4 = 8 and takes entries 8 to 11. A place past the
        // end, or one holding null, gets monster id 0.
        const size_t at = size_t(index) * cells.size() + k;
        if (at < monsters.size() && monsters[at]) cells[k]->SetMonster(monsters[at]->id, uiId, selectId);
        else cells[k]->SetMonsterId(0);
    }
}

void CellRow::OnTouchCell(int id) {
    // Emptied cells are given id 0, so that id must not select them.
    if (id <= 0) return;
    for (MonsterCell* cell : cells) cell->SetSelected(cell->MonsterId() == id);
}
