/*
 * Mixes tones and filtered noise into one float buffer and saves it as a mono WAV file. Tone and
 * Noise compute a sample at a time, shape it with Envelope and hand it to Add, which wraps or
 * drops the index. Bell, Kick, Snare and Hat just layer those two. Samples accumulate unclipped;
 * Write scales them on the way out and leaves the buffer as it was.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace art {

namespace {

double Osc(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
        case Wave::Saw: return 2 * p - 1;
        case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
    }
    return 0;
}

double Envelope(double t, double dur, double attack, double decay) {
    if (t < attack) return t / attack;
    // The release fades to zero over 20 ms or a fifth of the duration, whichever is shorter, so
    // notes end without a click. A 0.05 s note starts fading at 0.04 s.
    const double rel = std::min(0.02, dur * 0.2);
    double e = decay > 0 ? std::exp(-(t - attack) / decay) : 1.0;
    if (t > dur - rel) e *= std::max(0.0, (dur - t) / rel);
    return e;
}

void Put16(std::ofstream& o, uint16_t v) { o.put(static_cast<char>(v & 255)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& o, uint32_t v) {
    Put16(o, v & 0xFFFF);
    Put16(o, v >> 16);
}

}  // namespace

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Sound::Sound(double seconds, int rate, bool loop)
    : _s(static_cast<size_t>(std::max(1.0, seconds * rate)), 0.0f), _rate(rate), _loop(loop) {}

void Sound::Add(long i, double v) {
    const long n = static_cast<long>(_s.size());
    // C++ keeps the sign in %, so n is added back: with n = 100, i = -3 becomes 97.
    if (_loop) i = ((i % n) + n) % n;
    else if (i < 0 || i >= n) return;
    _s[static_cast<size_t>(i)] += static_cast<float>(v);
}

void Sound::Tone(double t0, double dur, double f0, double f1, Wave w, double amp, double attack, double decay,
                 double vibratoHz, double vibratoDepth) {
    const long start = std::lround(t0 * _rate), count = std::lround(dur * _rate);
    double phase = 0;
    for (long k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / _rate;
        double f = f0 * std::pow(f1 / f0, t / dur);
        if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(2 * kPi * vibratoHz * t);
        // Phase is accumulated instead of computed as f * t, so the wave stays continuous while
        // the pitch moves.
        phase += f / _rate;
        Add(start + k, amp * Envelope(t, dur, attack, decay) * Osc(w, phase));
    }
}

void Sound::Noise(double t0, double dur, double amp, double c0, double c1, double attack, double decay, uint64_t seed) {
    Rng rng(seed);
    const long start = std::lround(t0 * _rate), count = std::lround(dur * _rate);
    double y = 0;
    for (long k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / _rate;
        const double cutoff = c0 * std::pow(c1 / c0, t / dur);
        const double a = 1 - std::exp(-2 * kPi * cutoff / _rate);
        y += a * (rng.Uniform(-1, 1) - y);
        // The last factor makes up for level lost to the filter: 3 at a 500 Hz cutoff, 1.5 at 3500
        // Hz.
        Add(start + k, amp * Envelope(t, dur, attack, decay) * y * (1 + 2000 / (cutoff + 500)));
    }
}

void Sound::Bell(double t0, double dur, double f, double amp, double bright) {
    Tone(t0, dur, f, f, Wave::Sine, amp, 0.003, dur * 0.35);
    Tone(t0, dur * 0.6, f * 2, f * 2, Wave::Sine, amp * 0.5 * bright, 0.002, dur * 0.15);
    Tone(t0, dur * 0.4, f * 3.01, f * 3.01, Wave::Sine, amp * 0.25 * bright, 0.002, dur * 0.08);
}

void Sound::Kick(double t0, double amp) {
    Tone(t0, 0.28, 150, 45, Wave::Sine, amp, 0.002, 0.12);
    Noise(t0, 0.02, amp * 0.3, 4000, 2000, 0.001, 0.01, 99);
}

void Sound::Snare(double t0, double amp, uint64_t seed) {
    Noise(t0, 0.18, amp * 0.6, 6000, 3000, 0.001, 0.06, seed);
    Tone(t0, 0.1, 220, 180, Wave::Triangle, amp * 0.4, 0.001, 0.04);
}

void Sound::Hat(double t0, double amp, uint64_t seed, double dur) {
    // High-passed noise: noise minus its low-passed self.
    Noise(t0, dur, amp, 12000, 10000, 0.001, dur * 0.3, seed);
    // The seed must match the call above, because the subtraction works only on the same random
    // sequence.
    Noise(t0, dur, -amp * 0.8, 2500, 2500, 0.001, dur * 0.3, seed);
}

void Sound::Write(const std::filesystem::path& out, const std::string& resourcePath, double peakDbfs) const {
    // The tiny floor keeps a silent buffer from dividing by zero below.
    float maxAbs = 1e-6f;
    for (float v : _s) maxAbs = std::max(maxAbs, std::abs(v));
    const double gain = std::pow(10.0, peakDbfs / 20.0) / maxAbs;
    const auto file = out / (resourcePath + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(_s.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 + 24 + 8 = 36 header bytes plus the
    // samples.
    Put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);  // PCM
    Put16(o, 1);  // mono
    Put32(o, static_cast<uint32_t>(_rate));
    Put32(o, static_cast<uint32_t>(_rate * 2));
    Put16(o, 2);
    Put16(o, 16);
    o.write("data", 4);
    Put32(o, bytes);
    for (float v : _s) {
        Put16(o, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767))));
    }
    if (!o) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace art
