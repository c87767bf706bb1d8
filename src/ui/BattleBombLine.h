#pragma once
// The bomb's warning line on the battle screen (design "ui://Battle/BombLine"). The run's
// BombLine keeps the timing (it lets the bomb fly when the twinkle is over, on the game's
// scaled time); this component draws it: placed at the bomb's x, visible and twinkling while
// the line is up.
#include "engine/gui/Gui.h"
#include "run/BombLine.h"

class BattleBombLine : public GComponent {
public:
    static constexpr const char* URL = "ui://Battle/BombLine";

    void OnConstruct() override;
    // positionX: the line's x in the parent's frame.
    void Show(float positionX) { _line.Show(positionX); }
    void Hide() { _line.Hide(); }
    void OnTwinkleEnd() { _line.OnTwinkleEnd(); }
    const BombLine& line() const { return _line; }

    Transition* twinkle = nullptr;

private:
    void Place(bool visible, float positionX);  // shows or hides the line at that x
    BombLine _line;
};
