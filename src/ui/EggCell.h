#pragma once
// One egg of the egg screen's list: its picture and name, whether it is idle (then it can be put
// into a free incubator), hatching, or an empty place at the end of the last row.
#include "engine/gui/Gui.h"
#include "records/UserRecords.h"

class EggCell : public GButton {
public:
    static constexpr const char* URL = "ui://Egg/EggCell";
    // Pages of "state".
    static constexpr int PAGE_BUSY = 0, PAGE_IDLE = 1, PAGE_EMPTY = 2;

    void OnConstruct() override;
    // nullptr shows the empty page.
    void UpdateEggCell(const EggInfo* egg);

    Controller* stateCtr = nullptr;
    Controller* newCtr = nullptr;
    int eggId = 0;

private:
    void OnTouchIncubate();
};

// One row of the egg list: two cells.
class EggRow : public GComponent {
public:
    static constexpr const char* URL = "ui://Egg/EggRow";
    static constexpr int CELLS = 2;

    void OnConstruct() override;
    // Shows eggs 2r and 2r + 1 of the client data; a place past the end is hidden and emptied.
    void SetRowIndex(int r);
    EggCell* Cell(int i) const;

    GList* list = nullptr;
};
