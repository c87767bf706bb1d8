// A tiny synthesiser: oscillators, envelopes, filtered noise and a WAV writer. Sound buffers are
// mono floats; events mixed past the end of a looping buffer wrap to its start, so loops are seamless.
#pragma once

#include <filesystem>
#include <vector>

#include "Draw.h"

namespace art {

enum class Wave { Sine, Square, Saw, Triangle };

class Sound {
public:
    Sound(double seconds, int rate, bool loop = false);

    int rate() const { return _rate; }
    double seconds() const { return static_cast<double>(_s.size()) / _rate; }

    // A tone sweeping exponentially from f0 to f1, with attack and exponential decay.
    void Tone(double t0, double dur, double f0, double f1, Wave w, double amp, double attack = 0.005,
              double decay = 0.0, double vibratoHz = 0, double vibratoDepth = 0);
    // Noise through a one-pole low-pass whose cutoff sweeps from c0 to c1 Hz.
    void Noise(double t0, double dur, double amp, double c0, double c1, double attack = 0.002, double decay = 0.0,
               uint64_t seed = 1);
    // A plucked or bell-like note (a few decaying partials).
    void Bell(double t0, double dur, double f, double amp, double bright = 0.5);
    // A drum kick: sine dropping in pitch.
    void Kick(double t0, double amp);
    void Snare(double t0, double amp, uint64_t seed);
    void Hat(double t0, double amp, uint64_t seed, double dur = 0.05);

    // Scales the sound so its loudest sample sits at peakDbfs and writes 16-bit PCM. The levels
    // leave the mix headroom: several effects over the music still stay under full scale.
    void Write(const std::filesystem::path& out, const std::string& resourcePath, double peakDbfs) const;

private:
    void Add(long i, double v);
    std::vector<float> _s;
    int _rate;
    bool _loop;
};

double NoteHz(int midi);

}  // namespace art
