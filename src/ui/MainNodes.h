#pragma once
// The parts of the main screen that wire themselves when built from their designs: the top bar,
// the left column (monsters, eggs, share), the right column (upgrades, shop, gift) and the bottom
// panel of the four attribute upgrades. They keep their listeners for the life of the program.
#include <vector>

#include "core/QEventMgr.h"
#include "engine/gui/Gui.h"

class CommonBack;

// The top bar: the city badge (opens the cities), the settings button and the money counters.
class TopNode : public GComponent {
public:
    static constexpr const char* URL = "ui://Main/TopNode";
    ~TopNode() override;
    void OnConstruct() override;
    void OnChangeCity();

private:
    GButton *btnCity = nullptr, *btnSetting = nullptr;
    CommonBack* commonBack = nullptr;
    GTextField* txtCity = nullptr;
};

class LeftNode : public GComponent {
public:
    static constexpr const char* URL = "ui://Main/LeftNode";
    ~LeftNode() override;
    void OnConstruct() override;
    void CheckTip();

private:
    Controller *monsterTipCtr = nullptr, *eggTipCtr = nullptr;
};

class RightNode : public GComponent {
public:
    static constexpr const char* URL = "ui://Main/RightNode";
    ~RightNode() override;
    void OnConstruct() override;

private:
    void OnCheckGiftBack(const QEventArgPtr& arg);
    Controller *upgradeTipCtr = nullptr, *giftTipCtr = nullptr;
    Transition* giftAni = nullptr;
    GObject *giftIcon = nullptr, *giftBtn = nullptr;
};

class BottomNode : public GComponent {
public:
    static constexpr const char* URL = "ui://Main/BottomNode";
    // Tab index -> EvolutionType: Speed, Strength, Gold, Offline.
    static int PropTypeOfTab(int index);
    ~BottomNode() override;
    void OnConstruct() override;
    void UpdateNode();

private:
    GList* listTab = nullptr;
    GTextField *txtCost = nullptr, *txtLv = nullptr, *txtValue = nullptr;
    std::vector<GObject*> costParts;  // the upgrade button with its price, dimmed while unaffordable
    Controller* lvCtr = nullptr;
    std::vector<GObject*> tips;
    int curIndex = 0;
    int propType = 2;
};
