#pragma once
// The start rating of a run ("UMM" to "PERFECT") popping up on the battle screen.
#include "engine/gui/Gui.h"

class BattleStartEffect : public GButton {
public:
    static constexpr const char* URL = "ui://Battle/BattleStartEffect";

    void OnConstruct() override;
    void Play();
    void Hide();

    GLoader* startStateImg = nullptr;
    Transition* startEffect = nullptr;
};
