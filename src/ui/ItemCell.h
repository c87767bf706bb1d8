#pragma once
// One item in a cell: a food of a monster's level (fed, owned, can be composed now, must be
// found) or a material line of a composition with its owned/needed count. A tap opens the food
// card, the composition or the places that drop it.
#include "engine/gui/Gui.h"

struct TableItem;

class ItemCell : public GButton {
public:
    static constexpr const char* URL = "ui://Common/ItemCell";
    // The pages of "state".
    static constexpr int STATE_PLAIN = 0;    // fed already, or a plain item
    static constexpr int STATE_COMPOSE = 1;  // not owned, its materials are
    static constexpr int STATE_OWNED = 2;    // owned: can be fed
    static constexpr int STATE_FIND = 3;     // must be found (dropped in a city, or short of materials)

    void OnConstruct() override;

    // The food of slot `feedIndex` of the monster's current level; an empty cell past its foods.
    void SetFeedInfo(int monsterId, int feedIndex);
    // A material line: `propnum` of `propId` needed, with the owned count beside it.
    void SetItemCost(int propId, int propnum);
    void Reset();

    int ItemId() const { return _itemId; }
    void SetItemId(int id);
    void SetCost(int propnum);
    bool TouchEable = false;

    int state() const { return _state; }
    int monsterId = -1;
    int feedIndex = -1;

private:
    int FoodState() const;
    void OnTouch();
    void ShowWhereToGet();

    Controller* stateCtr = nullptr;
    Controller* numCtr = nullptr;
    Controller* colorCtr = nullptr;
    Controller* itemCtr = nullptr;  // 1 when an item is shown: the state marks need one
    GTextField* ownTxt = nullptr;
    GTextField* needTxt = nullptr;
    const TableItem* itemCfg = nullptr;
    int _state = STATE_PLAIN;
    int _itemId = -1;
};
