/*
 * Computes eased progress from normalised time, with one closed formula per curve and no stored
 * state.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
// The classic back overshoot (about 10% past the end).
constexpr float kBackOvershoot = 1.70158f;

float Pow(float base, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= base;
    return r;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The polynomial Out curves raise the time left to a power and subtract it from 1, which
    // mirrors the In shape: OutQuad at t = 0.5 gives 1 - 0.25 = 0.75.
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::OutQuad: return 1.0f - u * u;
        case Ease::InQuart: return Pow(t, 4);
        case Ease::InQuint: return Pow(t, 5);
        case Ease::OutQuint: return 1.0f - Pow(u, 5);
        // The exponential curves are pinned at their ends: 2^-10 would leave a visible gap.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::OutBack: {
            // With s running from -1 to 0, the start gives 1 - 2.70158 + 1.70158 = 0 and the end
            // gives exactly 1.
            const float s = t - 1.0f;
            return 1.0f + (kBackOvershoot + 1.0f) * s * s * s + kBackOvershoot * s * s;
        }
    }
    return t;
}
