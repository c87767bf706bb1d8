/*
 * Draws the state of its BombLine member, whose changes reach Place through onChange.
 */
#include "ui/BattleBombLine.h"

#include "ui/CompLookup.h"

void BattleBombLine::OnConstruct() {
    twinkle = CompLookup::Trans(this, "twinkle");
    // It pauses with the game, as the line's timing does.
    if (twinkle) twinkle->followTimeScale = true;
    _line.onChange = [this](bool visible, float positionX) { Place(visible, positionX); };
    SetVisible(false);
}

void BattleBombLine::Place(bool visible, float positionX) {
    if (visible) {
        // positionX is the line's centre and x its left edge: 300 with width 40 gives 280.
        SetXY(positionX - width() / 2, y());
        SetVisible(true);
        if (twinkle) twinkle->Play(nullptr, -1);
        return;
    }
    SetVisible(false);
    if (twinkle) twinkle->Stop();
}
