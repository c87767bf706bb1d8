#pragma once
// The upgrade screen: the owned monsters below; for the selected one its skeleton, name, stars
// and skill, the four foods of its level around it, and the upgrade button once all are fed.
// A feed and an upgrade play the monster's reaction over it.
#include <array>

#include "ui/UIWindow.h"

struct TableMonster;
class BottomList;
class ItemCell;
class MonsterSpine;
class SkillTip;
class StarNode;

class UpgradeUI : public UIWindow {
public:
    // The pages of "upgrade".
    static constexpr int PAGE_READY = 0, PAGE_FEEDING = 1, PAGE_MAX = 3;
    static constexpr int FOOD_CELLS = 4;
    static constexpr const char* ANI_FED = "animation1";
    static constexpr const char* ANI_UPGRADED = "animation2";

    int SelectedMonster() const { return selectMonsterId; }
    const std::array<ItemCell*, FOOD_CELLS>& FoodCells() const { return itemcells; }
    void OnTouchListCell(int id);

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    void UpdateMonsterList();
    void UpdateItem(const TableMonster* row, int id);
    void ShowNameAndIcon(const TableMonster* row, int id);
    void OnTouchUpgrade();
    void PlayReaction(const QEventArgPtr& arg, const char* animation);

    GLoader* txtName = nullptr;
    GLoader* monsterIcon = nullptr;
    MonsterSpine* monsterSpine = nullptr;
    StarNode* starNode = nullptr;
    SkillTip* skillTip = nullptr;
    BottomList* bottomList = nullptr;
    Controller* state = nullptr;
    Controller* commonSpineCtr = nullptr;
    std::array<ItemCell*, FOOD_CELLS> itemcells{};
    int selectMonsterId = -1;
    bool _openedForMonster = false;  // this showing names its monster: its name shows afresh
    bool _upgrading = false;         // an upgrade is on its way: further taps wait for its answer
};
