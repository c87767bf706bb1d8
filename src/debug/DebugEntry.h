#pragma once
// Opens the debug panel on F12, or when three fingers rest on the screen for a second; a second
// F12 closes it again.
#include "engine/Behaviour.h"

class DebugEntry : public Behaviour {
public:
    DebugEntry() { SetLane(Lane::Tools); }
    void Update() override;

private:
    float _pressTime = 0;
    bool _pressHandled = false;  // one opening per long press
};
