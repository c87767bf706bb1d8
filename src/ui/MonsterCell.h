#pragma once
// One monster in a list row: its picture, whether it is owned, in use or new (or can be
// upgraded, on the upgrade screen), and selected. A tap tells every row which monster it is.
#include "engine/gui/Gui.h"
#include "ui/UIId.h"

class MonsterCell : public GButton {
public:
    static constexpr const char* URL = "ui://BottomList/MonsterCell";
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_IN_USE = 1;
    static constexpr int STATE_NOT_OWNED = 2;

    void OnConstruct() override;
    void SetMonster(int monsterId, UIId uiId, int selectId);

    int MonsterId() const { return _monsterId; }
    // <= 0 hides the cell; a monster the tables lack is logged and its cell hidden.
    void SetMonsterId(int id);

    bool showAttackTip = false;   // on the monster screen: marks the monster in use
    bool showUpgradeTip = false;  // on the upgrade screen: marks one that can be upgraded
    int selectId = 0;

private:
    void Refresh();
    void OnTouch();

    Controller* newCtr = nullptr;
    Controller* stateCtr = nullptr;
    Transition* touchEffect = nullptr;
    int _monsterId = -1;
};
