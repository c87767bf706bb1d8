#pragma once
// One row of the monster list: its four cells, filled from a slice of the list's monsters. Every
// row follows the taps on any cell, so the selection mark moves across rows.
#include <vector>

#include "engine/gui/Gui.h"
#include "ui/UIId.h"

struct TableMonster;
class MonsterCell;

class CellRow : public GComponent {
public:
    static constexpr const char* URL = "ui://BottomList/CellRow";
    ~CellRow() override;
    void OnConstruct() override;

    void SetRowInfo(UIId uiId, int index, const std::vector<const TableMonster*>& monsters, int selectId);
    void OnTouchCell(int id);

    const std::vector<MonsterCell*>& Cells() const { return cells; }
    int Len() const { return int(cells.size()); }

private:
    std::vector<MonsterCell*> cells;
};
