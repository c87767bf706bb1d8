// The two music loops: an upbeat run theme and a relaxed main-screen theme. Both last a whole
// number of bars and wrap note tails to the start, so they loop without a seam.

#include <vector>

#include "Job.h"
#include "Synth.h"

namespace art {

namespace {

constexpr int kRate = 44100;

struct Song {
    double bpm;
    int bars;
    std::vector<std::vector<int>> chords;  // one chord (MIDI notes) per bar, cycled
    double swing;
};

double Beat(const Song& s) { return 60.0 / s.bpm; }

// Melody over the chords: chord tones and passing notes picked by a fixed seed.
void Melody(Sound& snd, const Song& s, double start, int stepsPerBar, double amp, bool bell, const char* seed) {
    Rng rng(seed);
    const double step = Beat(s) * 4 / stepsPerBar;
    for (int bar = 0; bar < s.bars; ++bar) {
        const auto& chord = s.chords[static_cast<size_t>(bar) % s.chords.size()];
        for (int k = 0; k < stepsPerBar; ++k) {
            if (rng.Chance(k % 2 ? 0.45 : 0.15)) continue;  // rests give it a shape
            const int note = chord[static_cast<size_t>(rng.Int(0, static_cast<int>(chord.size())))] +
                             12 * rng.Int(1, 3) - (rng.Chance(0.2) ? 2 : 0);
            const double t = start + bar * Beat(s) * 4 + k * step + (k % 2 ? s.swing * step : 0);
            const double len = step * (rng.Chance(0.3) ? 2 : 1);
            if (bell) snd.Bell(t, len * 2.5, NoteHz(note), amp, 0.6);
            else snd.Tone(t, len * 0.9, NoteHz(note), NoteHz(note), Wave::Square, amp, 0.005, len * 0.6, 5, 0.004);
        }
    }
}

void RunTheme(const std::filesystem::path& out) {
    // 140 bpm, I-V-vi-IV in C, four-on-the-floor, driving bass in eighths.
    const Song s{140, 12, {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}, 0.0};
    const double beat = Beat(s), bar = beat * 4;
    Sound snd(s.bars * bar, kRate, true);
    for (int b = 0; b < s.bars; ++b) {
        const auto& chord = s.chords[static_cast<size_t>(b) % s.chords.size()];
        const double t0 = b * bar;
        for (int k = 0; k < 4; ++k) {
            snd.Kick(t0 + k * beat, 0.9);
            if (k % 2) snd.Snare(t0 + k * beat, 0.55, 100 + b * 4 + k);
        }
        for (int k = 0; k < 8; ++k) {
            snd.Hat(t0 + k * beat / 2 + beat / 4, k % 2 ? 0.18 : 0.1, 300 + b * 8 + k);
            const int root = chord[0] - 24 + (k % 4 == 3 ? 7 : 0);
            snd.Tone(t0 + k * beat / 2, beat / 2 * 0.9, NoteHz(root), NoteHz(root), Wave::Saw, 0.3, 0.004, 0.12);
        }
        for (int n : chord) snd.Tone(t0, bar, NoteHz(n), NoteHz(n), Wave::Triangle, 0.08, 0.05, 0, 4, 0.003);
    }
    Melody(snd, s, 0, 8, 0.16, false, "run-melody");
    snd.Write(out, "music/bgm_game", -9);
}

void MainTheme(const std::filesystem::path& out) {
    // 96 bpm, I-vi-IV-V in F, plucked arpeggios, soft shaker, bell melody with a lazy swing.
    const Song s{96, 8, {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}}, 0.18};
    const double beat = Beat(s), bar = beat * 4;
    Sound snd(s.bars * bar, kRate, true);
    for (int b = 0; b < s.bars; ++b) {
        const auto& chord = s.chords[static_cast<size_t>(b) % s.chords.size()];
        const double t0 = b * bar;
        snd.Tone(t0, beat * 1.8, NoteHz(chord[0] - 24), NoteHz(chord[0] - 24), Wave::Sine, 0.45, 0.01, 0.6);
        snd.Tone(t0 + beat * 2, beat * 1.8, NoteHz(chord[0] - 17), NoteHz(chord[0] - 17), Wave::Sine, 0.35, 0.01, 0.6);
        const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k) {
            const double t = t0 + k * beat / 2 + (k % 2 ? s.swing * beat / 2 : 0);
            snd.Bell(t, beat * 1.5, NoteHz(chord[static_cast<size_t>(pattern[k])]), 0.14, 0.3);
            snd.Hat(t, k % 2 ? 0.05 : 0.08, 500 + b * 8 + k, 0.08);
        }
        snd.Kick(t0, 0.35);
        snd.Kick(t0 + beat * 2.5, 0.25);
    }
    Melody(snd, s, 0, 4, 0.18, true, "main-melody");
    snd.Write(out, "music/bgm_main", -10);
}

}  // namespace

void AddMusicJobs(const GenContext& ctx, JobList& jobs) {
    jobs.push_back({"music/bgm_game", [out = ctx.out] { RunTheme(out); }});
    jobs.push_back({"music/bgm_main", [out = ctx.out] { MainTheme(out); }});
}

}  // namespace art
