/*
 * Raises the mix by 1 / kHeadroom and holds its peaks under the ceiling with a gain shared by all
 * channels of a frame. The gain carries over between calls, so buffers must pass through one
 * object in playing order.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Limiter::Limiter(int rate, float ceiling, float releaseSeconds)
    : _ceiling(ceiling), _recover(1.0f - std::exp(-1.0f / (releaseSeconds * float(rate)))) {}

void Limiter::Process(int16_t* samples, int frameCount, int channels) {
    constexpr float kFullScale = 32767.0f;
    const float makeup = 1.0f / kHeadroom;
    for (int f = 0; f < frameCount; ++f) {
        int16_t* frame = samples + f * channels;
        int peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(int(frame[c])));
        const float level = float(peak) * makeup / kFullScale;
        // With a make-up of 2, a peak of 24576 has level 1.5; a ceiling of 0.9 then sets the gain
        // to 0.6.
        if (level * _gain > _ceiling) _gain = _ceiling / level;
        for (int c = 0; c < channels; ++c)
            frame[c] = int16_t(std::lround(std::clamp(float(frame[c]) * makeup * _gain, -kFullScale, kFullScale)));
        _gain += (1.0f - _gain) * _recover;
    }
}
