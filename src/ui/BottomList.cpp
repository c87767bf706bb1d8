/*
 * Builds the sorted monster list for the current screen and gives the virtual list its number of
 * rows. RenderRow is called back for a row and passes it the whole sorted list with the row index,
 * so sortedList must be ready before SetNumItems.
 */
#include "ui/BottomList.h"

#include <algorithm>

#include "client/ClientData.h"
#include "core/QLog.h"
#include "table/DataCache.h"
#include "table/TableMonster.h"
#include "ui/CellRow.h"
#include "ui/CompLookup.h"

namespace {
// Rounds up to whole rows: 9 monsters give (9 + 3) / 4 = 3 rows, and none give 0.
int RowsFor(size_t count) { return int((count + BottomList::ROW_LEN - 1) / BottomList::ROW_LEN); }
bool ByOrder(const TableMonster* a, const TableMonster* b) { return a->order < b->order; }
}  // namespace

void BottomList::OnConstruct() {
    list = CompLookup::Typed<GList>(this, "list", "list");
    if (!list) return;
    list->SetVirtual();
    list->itemRenderer = [this](int index, GObject* item) { RenderRow(index, item); };
}

void BottomList::UpdateList(UIId id, int select) {
    uiId = id;
    selectId = select;
    // Filled on first use with pointers into the cached table, so those rows must stay where they
    // are.
    if (allCfg.empty())
        for (const TableMonster& row : DataCache::I().GetTable<TableMonster>()) allCfg.push_back(&row);
    const ClientData& cd = ClientData::I();
    int rows = 0;
    if (id == UIId::Upgrade) {
        sortedList.clear();
        _allShown = false;
        for (const MonsterInfo& m : cd.monsterDic) {
            auto it = std::find_if(allCfg.begin(), allCfg.end(), [&](const TableMonster* r) { return r->id == m.id; });
            if (it != allCfg.end()) sortedList.push_back(*it);
            else QLog::LogError("BottomList: owned monster {0} is not in the monster table", m.id);
        }
        std::stable_sort(sortedList.begin(), sortedList.end(), ByOrder);
        rows = RowsFor(sortedList.size());
    } else if (id == UIId::Monster) {
        // The full list is copied only when sortedList does not already hold it; the sort still
        // runs each time, as ownership may have changed.
        if (!_allShown) sortedList = allCfg;
        _allShown = true;
        std::stable_sort(sortedList.begin(), sortedList.end(), [&cd](const TableMonster* a, const TableMonster* b) {
            const bool ownA = cd.CheckOwnMonster(a->id), ownB = cd.CheckOwnMonster(b->id);
            return ownA != ownB ? ownA : ByOrder(a, b);
        });
        rows = RowsFor(sortedList.size());
    }
    if (!list) return;
    list->SetNumItems(rows);
}

void BottomList::RenderRow(int index, GObject* item) {
    if (auto* row = dynamic_cast<CellRow*>(item)) row->SetRowInfo(uiId, index, sortedList, selectId);
}
