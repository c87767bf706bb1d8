#pragma once
// The monster screen: every monster of the game in the list below, and for the selected one its
// skeleton, name, stars and skill, with the button that takes it into the runs or the way to get
// it (a city, the shop, its egg, a share).
#include "ui/UIWindow.h"

struct TableEgg;
struct TableMonster;
class BottomList;
class MonsterSpine;
class SkillTip;
class StarNode;

class MonsterUI : public UIWindow {
public:
    // The pages of "state".
    static constexpr int PAGE_OWNED = 0, PAGE_IN_USE = 1, PAGE_CITY = 2, PAGE_SHOP = 3, PAGE_EGG = 4;
    static constexpr int PAGE_FACEBOOK = 5, PAGE_TWITTER = 6, PAGE_INSTAGRAM = 7, PAGE_NONE = 8;

    int SelectedMonster() const { return _selectMonsterId; }
    void OnTouchMonsterCell(int id);

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    void ShowOwned(const TableMonster& row, int level);
    void ShowWayToGet(int id);
    void OnTouchAttack();
    void OnTouchShare();
    void OnEggRep(const QEventArgPtr& arg);
    void OnChangeMonster(const QEventArgPtr& arg);
    int Page() const;
    void SetPage(int page);

    Controller* monsterCtr = nullptr;
    GLoader* monsterIcon = nullptr;
    GLoader* monsterName = nullptr;
    GLoader* cityLoader = nullptr;
    GTextField* descText = nullptr;
    MonsterSpine* monsterSpine = nullptr;
    SkillTip* skillTip = nullptr;
    StarNode* starNode = nullptr;
    BottomList* bottomList = nullptr;
    const TableEgg* eggCfg = nullptr;
    const TableMonster* monsterCfg = nullptr;
    int _selectMonsterId = 0;
    bool _sharing = false;  // a share's egg request is on its way: one per tap, however quick
};
