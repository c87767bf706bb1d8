/*
 * Holds a warning line on for TWINKLE_TIME after a BOMB_TWINKLE event, then sends
 * BOMB_TWINKLE_END; one handle keeps at most one timer pending.
 */
#include "run/BombLine.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "engine/Timers.h"

BombLine::~BombLine() {
    // The listener and the timer both capture this, so neither may outlive it.
    QEventMgr::I().removeAllEvent(this);
    Timers::Cancel(_twinkle);
}

void BombLine::Listen() {
    QEventMgr::I().addEvent(GameEvent::BOMB_TWINKLE, this, QEventCallback1([this](const QEventArgPtr& data) {
                                const float* x = QEventValue<float>(data);
                                Show(x ? *x : 0.0f);
                            }));
}

void BombLine::Show(float positionX) {
    _positionX = positionX;
    _visible = true;
    if (onChange) onChange(true, _positionX);
    Timers::Cancel(_twinkle);
    _twinkle = Timers::Delay(
        TWINKLE_TIME, [this] { OnTwinkleEnd(); }, this);
}

void BombLine::OnTwinkleEnd() {
    _twinkle = {};  // this is the timer's own call: nothing to cancel
    QEventMgr::I().dispatchEvent(GameEvent::BOMB_TWINKLE_END);
    Hide();
}

// Hiding before the timer fires cancels it, so BOMB_TWINKLE_END is then not sent.
void BombLine::Hide() {
    _visible = false;
    Timers::Cancel(_twinkle);
    if (onChange) onChange(false, _positionX);
}
