#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Stereo frames of a 440 Hz sine whose amplitude (as a fraction of full scale) is amp(frame).
template <class Amp>
std::vector<int16_t> Sine(int frames, Amp amp) {
    std::vector<int16_t> s(size_t(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const double v = amp(f) * std::sin(2 * 3.14159265358979 * 440.0 * f / kRate) * 32767.0;
        s[size_t(f) * 2] = s[size_t(f) * 2 + 1] = int16_t(std::lround(v));
    }
    return s;
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

TEST(Limiter, QuietMixComesBackAtItsFullLevelUntouched) {
    // The channels were mixed at the headroom level: the limiter only restores it.
    auto in = Sine(kRate / 10, [](int) { return 0.4 * Limiter::kHeadroom; });
    auto out = in;
    Limiter(kRate, 0.84f, 0.25f).Process(out.data(), int(out.size() / 2), 2);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(out[i], in[i] / Limiter::kHeadroom, 1.0) << i;
}

TEST(Limiter, LoudBurstStaysUnderTheCeilingAndTheGainRecovers) {
    // A burst that would reach 1.9 times full scale, then a quiet tail.
    const int burst = kRate / 2, frames = burst + 2 * kRate;
    auto s = Sine(frames, [&](int f) { return (f < burst ? 0.95 : 0.2) * Limiter::kHeadroom * 2; });
    Limiter limiter(kRate, 0.84f, 0.25f);
    for (int at = 0; at < frames; at += 1024)  // in callback-sized blocks, as the mixer calls it
        limiter.Process(s.data() + size_t(at) * 2, std::min(1024, frames - at), 2);
    EXPECT_LE(Peak(s, 0, s.size()), int(0.84 * 32767) + 1);
    EXPECT_GT(Peak(s, 0, size_t(burst) * 2), int(0.80 * 32767));  // limited, not silenced
    // Two seconds later the quiet tail plays at its own level again.
    EXPECT_NEAR(Peak(s, s.size() - kRate / 5, s.size()), 0.4 * 32767, 0.01 * 32767);
}

}  // namespace
