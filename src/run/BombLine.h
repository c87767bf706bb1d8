#pragma once
// The bomb's warning line: shown at the bomb's x when the bomb announces itself ("BOMB_TWINKLE"),
// it twinkles for a moment on the game's scaled time (so it waits while the game is paused) and
// then lets the bomb fly ("BOMB_TWINKLE_END"). The battle screen draws it; this is its timing.
#include "engine/Routine.h"

#include <functional>

class BombLine {
public:
    static constexpr float TWINKLE_TIME = 1.0f;  // length of the "twinkle" transition

    ~BombLine();
    // Listens for "BOMB_TWINKLE" and shows itself at the bomb's x.
    void Listen();
    void Show(float positionX);
    void Hide();
    void OnTwinkleEnd();

    bool visible() const { return _visible; }
    float positionX() const { return _positionX; }
    std::function<void(bool visible, float positionX)> onChange;  // the screen's drawing

private:
    bool _visible = false;
    float _positionX = 0;
    RoutineHandle _twinkle;
};
