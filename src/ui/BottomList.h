#pragma once
// The monster list at the foot of the monster and upgrade screens, four to a row: every monster
// of the game (owned ones first) on the monster screen, the owned ones on the upgrade screen.
// The list is virtual: only the rows in view exist, and they are reused as it scrolls.
#include <vector>

#include "engine/gui/Gui.h"
#include "ui/UIId.h"

struct TableMonster;

class BottomList : public GComponent {
public:
    static constexpr const char* URL = "ui://BottomList/BottomList";
    static constexpr int ROW_LEN = 4;

    void OnConstruct() override;
    void UpdateList(UIId uiId, int selectId);

    const std::vector<const TableMonster*>& SortedList() const { return sortedList; }
    GList* List() const { return list; }

private:
    void RenderRow(int index, GObject* item);

    GList* list = nullptr;
    int selectId = 0;
    UIId uiId = UIId::None;
    std::vector<const TableMonster*> sortedList;
    std::vector<const TableMonster*> allCfg;
    bool _allShown = false;  // sortedList holds every monster (the monster screen's list)
};
