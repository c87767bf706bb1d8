/*
 * Keeps the game's clock in a single static record: BeginFrame advances it, the getters read it
 * back, and the setters clamp what they store.
 */
#include "engine/Time.h"

#include <algorithm>

namespace {
struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double time = 0;
    double unscaledTime = 0;
    int64_t frames = 0;
    int targetFps = 30;
};

TimeState& State() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::deltaTime() { return State().delta; }
float Time::unscaledDeltaTime() { return State().unscaledDelta; }
float Time::timeScale() { return State().scale; }
void Time::SetTimeScale(float scale) { State().scale = std::max(0.0f, scale); }
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::timeAsDouble() { return State().time; }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
int64_t Time::frameCount() { return State().frames; }
int Time::targetFrameRate() { return State().targetFps; }
void Time::SetTargetFrameRate(int fps) { State().targetFps = std::clamp(fps, 1, 1000); }

void Time::BeginFrame(double unscaledSeconds) {
    TimeState& s = State();
    double raw = std::max(0.0, unscaledSeconds);
    s.unscaledDelta = static_cast<float>(raw);
    // The cap applies after scaling: a 0.5 s frame gives 1/3 at scale 1 but 0.25 at scale 0.5.
    s.delta = std::min(static_cast<float>(raw) * s.scale, kMaxDeltaTime);
    s.unscaledTime += raw;
    // Adds the capped step, so a 2 s stall moves scaled time by 1/3 and real time by 2.
    s.time += s.delta;
    ++s.frames;
}

// Also restores scale 1 and the default target rate.
void Time::Reset() { State() = TimeState{}; }
