/*
 * Fills the cells of the egg list from the client data and starts the hatching of a tapped egg. A
 * row turns its index into positions in eggList and hands each cell its egg. The cell keeps only
 * the egg's id, so a tap looks the record up again. The tap sends requests and leaves the cell's
 * page as it is until the next UpdateEggCell.
 */
#include "ui/EggCell.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "records/ServerTypes.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "ui/EggContainer.h"
#include "ui/UIManager.h"

// ---- EggCell ----

void EggCell::OnConstruct() {
    GButton::OnConstruct();
    stateCtr = GetController("state");
    newCtr = GetController("new");
    if (auto* incubate = GetChildAs<GButton>("btn_incubate")) incubate->AddClick([this] { OnTouchIncubate(); });
}

void EggCell::UpdateEggCell(const EggInfo* egg) {
    // Cells are refilled with different eggs, so the mark of the previous one is cleared first.
    if (newCtr) newCtr->SetSelectedIndex(0);
    if (!egg) {
        eggId = 0;
        SetIcon("");
        SetTitle("");
        if (stateCtr) stateCtr->SetSelectedIndex(PAGE_EMPTY);
        return;
    }
    eggId = egg->id;
    SetIcon(std::string(GameCfg::EGG_ICON_PATH) + std::to_string(egg->id));
    const TableEgg* row = DataCache::I().GetById<TableEgg>(egg->id);
    SetTitle(row ? row->name : "");
    if (stateCtr) stateCtr->SetSelectedIndex(egg->state == EggState::Idle ? PAGE_IDLE : PAGE_BUSY);
    if (newCtr && egg->isNew) newCtr->SetSelectedIndex(1);
}

void EggCell::OnTouchIncubate() {
    const EggInfo* egg = eggId ? ClientData::I().GetEggInfo(eggId) : nullptr;
    // The egg may have gone or started hatching since the cell was filled.
    if (!egg || egg->state != EggState::Idle) return;
    if (ClientData::I().CheckGuideEgg()) EggContainer::isGuideEgg = true;
    UIManager::I().HideUI(UIId::Guide);
    NetUtils::Guide(static_cast<int>(GuideType::Egg));
    NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::Start), eggId);
    NetUtils::SendReadMail(eggId, static_cast<int>(MsgType::Egg));
}

// ---- EggRow ----

void EggRow::OnConstruct() {
    list = GetChildAs<GList>("list");
    if (list && list->numChildren() < CELLS) list->SetNumItems(CELLS);
}

EggCell* EggRow::Cell(int i) const { return list ? dynamic_cast<EggCell*>(list->GetChildAt(i)) : nullptr; }

void EggRow::SetRowIndex(int r) {
    const std::vector<EggInfo>& eggs = ClientData::I().eggList;
    for (int i = 0; i < CELLS; ++i) {
        EggCell* cell = Cell(i);
        if (!cell) continue;
        // With three eggs, row 1 asks for indexes 2 and 3; 3 is past the end, so its cell is
        // hidden and emptied.
        const size_t index = size_t(r * CELLS + i);
        const bool shown = index < eggs.size();
        cell->SetVisible(shown);
        cell->UpdateEggCell(shown ? &eggs[index] : nullptr);
    }
}
