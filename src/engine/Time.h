// Frame time as the game sees it: scaled and unscaled deltas, time since start, frame count.
#pragma once

#include <cstdint>

class Time {
public:
    // Scaled frame time in seconds, capped so a stalled frame (a dragged window) does not
    // teleport anything that moves by it. Zero while the time scale is zero.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();           // scaled seconds since start
    static float unscaledTime();   // real seconds since start
    static double timeAsDouble();  // the same in full precision, for schedulers
    static double unscaledTimeAsDouble();
    static int64_t frameCount();  // frames begun since start
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Longest scaled step one frame may take.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Loop side: begin a frame that took unscaledSeconds of real (or fixed) time.
    static void BeginFrame(double unscaledSeconds);
    // Back to the state at start-up (tests, a restarted loop).
    static void Reset();
};
