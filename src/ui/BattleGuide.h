#pragma once
// The steering guide of a new player's first run: a hand skeleton that shows which side to tap.
#include "engine/gui/Gui.h"

class CommonSpine;

class BattleGuide : public GComponent {
public:
    static constexpr const char* URL = "ui://Battle/BattleGuide";
    ~BattleGuide() override;
    // Finds its parts and listens to "SHOW_GUIDE_CTRL" for the life of the program.
    void OnConstruct() override;
    void AddCtrlGuide();

    CommonSpine* spineObj = nullptr;
    Controller* guideCtrl = nullptr;
};
