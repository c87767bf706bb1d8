#include "engine/Timers.h"

namespace {
// Parameters are copied into the coroutine frame, so the callback lives as long as the wait.
Routine CallAfter(float seconds, bool unscaled, std::function<void()> callback) {
    if (unscaled) co_await WaitSecondsUnscaled{seconds};
    else co_await WaitSeconds{seconds};
    if (callback) callback();
}
}  // namespace

RoutineHandle Timers::Delay(float seconds, std::function<void()> callback, const void* owner) {
    return Routines::Start(CallAfter(seconds, false, std::move(callback)), owner);
}

RoutineHandle Timers::DelayUnscaled(float seconds, std::function<void()> callback, const void* owner) {
    return Routines::Start(CallAfter(seconds, true, std::move(callback)), owner);
}
