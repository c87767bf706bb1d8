#pragma once
// A peak limiter for the final mix. The mixer plays every channel at kHeadroom of its volume, so
// a few loud sounds at once add up without overflowing 16 bits; the limiter brings the sum back
// to its full level, and wherever a peak would pass the ceiling it turns the gain down at once
// and lets it recover over the release time.
#include <cstdint>

class Limiter {
public:
    static constexpr float kHeadroom = 0.5f;

    Limiter(int rate, float ceiling, float releaseSeconds);
    // Interleaved 16-bit frames, changed in place.
    void Process(int16_t* samples, int frameCount, int channels);

private:
    float _ceiling;      // largest output, as a fraction of full scale
    float _recover;      // share of the way back to unit gain per frame
    float _gain = 1.0f;  // applied on top of the make-up gain
};
