// One-shot delayed calls, run in the loop's routine phase.
#pragma once

#include "engine/Routine.h"

#include <functional>

class Timers {
public:
    // Calls callback once after seconds of scaled time (it waits while the game is paused).
    static RoutineHandle Delay(float seconds, std::function<void()> callback, const void* owner = nullptr);
    // The same on real time.
    static RoutineHandle DelayUnscaled(float seconds, std::function<void()> callback, const void* owner = nullptr);
    static void Cancel(RoutineHandle handle) { Routines::Stop(handle); }
};
