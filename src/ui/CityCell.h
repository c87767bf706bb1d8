#pragma once
// One city on the city screen's winding path: its picture and number, whether it is locked,
// cleared, current or open, the line to the next city (lit when that city is unlocked), and for
// the current city the player's monster standing in flames.
#include "engine/gui/Gui.h"
#include "table/TableMap.h"
#include "ui/UIWindow.h"

class CommonSpine;
class MonsterSpine;

class CityCell : public GButton {
public:
    static constexpr const char* URL = "ui://City/CityCell";
    // Pages of "state".
    static constexpr int LOCKED = 0, CLEARED = 1, CURRENT = 2, OPEN = 3;
    // Pages of the line controllers.
    static constexpr int NO_LINE = 0, LINE_UNLOCKED = 1, LINE_LOCKED = 2;
    static constexpr float MONSTER_SCALE = 0.8f;

    // The current city's cell was selected automatically once since the program started.
    static bool hasSelect;

    void OnConstruct() override;
    // Redraws the cell for `cfg` and `cityIndex`.
    void UpdateMode();
    void HideSpines();

    Controller *state = nullptr, *lineDown = nullptr, *lineLeft = nullptr, *lineRight = nullptr, *button = nullptr;
    UICallBack callBack;  // called with the cell's row (const TableMap*) when tapped
    const TableMap* cfg = nullptr;
    MonsterSpine* monsterSpine = nullptr;
    CommonSpine* fireSpine = nullptr;
    int cityIndex = 0;   // 1-based position of the city in the table
    int listIndex = -1;  // the list item showing this cell

private:
    void ShowCurrent();
    Controller* NextCityLine() const;
};
