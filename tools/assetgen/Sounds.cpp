// The one-shot sound effects: short and punchy, synthesised at 22.05 kHz.

#include <functional>

#include "Job.h"
#include "Synth.h"

namespace art {

namespace {

constexpr int kRate = 22050;

struct Recipe {
    const char* path;
    // Length of the sound in seconds; the start times and lengths used in make are chosen to end
    // within it.
    double seconds;
    std::function<void(Sound&)> make;
    // Loudest sample: effects sit above the music (-9 dBFS) and leave room for a few at once;
    // weather loops stay in the background.
    double peakDbfs = -4;
};

// Layers a boom that falls to 30% of its starting pitch, a burst of noise and six short bits of
// debris. With boomHz = 130 the boom ends at 39 Hz; the debris starts at 0.08 s and then every
// 0.05 s, the last at 0.33 s. Consecutive seeds keep the six bits from being the same noise.
void Crash(Sound& s, double boomHz, uint64_t seed) {
    s.Tone(0, 0.45, boomHz, boomHz * 0.3, Wave::Sine, 1.0, 0.002, 0.15);
    s.Noise(0, 0.5, 0.8, 5000, 400, 0.001, 0.12, seed);
    for (int i = 0; i < 6; ++i) s.Noise(0.08 + i * 0.05, 0.04, 0.3, 3000, 1500, 0.001, 0.015, seed + i);
}

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid for the queued jobs. An entry without a fourth value gets the default peak of
// -4 dBFS, about 0.63 of full scale.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> r = {
        {"music/game_new_record", 1.0,
         [](Sound& s) {
             const int notes[] = {72, 76, 79, 84};
             // Three short notes lead to a long one at 0.3 s, where the bells below come in as
             // well. The long note ends at 0.9 s and the bells at 1.0 s, exactly the length of the
             // recipe.
             for (int i = 0; i < 4; ++i)
                 s.Tone(i * 0.1, i == 3 ? 0.6 : 0.12, NoteHz(notes[i]), NoteHz(notes[i]), Wave::Square, 0.35, 0.004,
                        0.2);
             for (int n : {72, 76, 79}) s.Bell(0.3, 0.7, NoteHz(n + 12), 0.3);
         }},
        {"music/game_start_normal", 0.5,
         [](Sound& s) {
             s.Noise(0, 0.3, 0.5, 800, 6000, 0.05, 0.1, 3);
             s.Tone(0.12, 0.3, NoteHz(67), NoteHz(67), Wave::Square, 0.4, 0.003, 0.08);
         }},
        {"music/game_start_perfect", 1.0,
         [](Sound& s) {
             const int notes[] = {72, 76, 79, 84, 88};
             // The bells overlap, starting 0.07 s apart, the last at 0.28 s; the held chord
             // follows at 0.35 s and ends at 0.95 s, just inside the recipe's one second.
             for (int i = 0; i < 5; ++i) s.Bell(i * 0.07, 0.5, NoteHz(notes[i]), 0.35, 0.8);
             for (int n : {72, 79, 84}) s.Tone(0.35, 0.6, NoteHz(n), NoteHz(n), Wave::Saw, 0.15, 0.01, 0.3);
             s.Noise(0, 0.4, 0.25, 2000, 9000, 0.1, 0.2, 4);
         }},
        {"music/game_hit_edge", 0.3,
         [](Sound& s) {
             s.Tone(0, 0.25, 110, 45, Wave::Sine, 1.0, 0.001, 0.08);
             s.Noise(0, 0.06, 0.5, 3000, 800, 0.001, 0.02, 5);
         }},
        {"music/game_hit_build_1", 0.6, [](Sound& s) { Crash(s, 130, 6); }},
        {"music/game_hit_build_2", 0.35,
         [](Sound& s) {
             s.Noise(0, 0.08, 0.8, 2500, 1200, 0.001, 0.025, 7);
             s.Tone(0, 0.25, 320, 180, Wave::Triangle, 0.7, 0.001, 0.06);
             s.Noise(0.05, 0.3, 0.3, 5000, 2000, 0.02, 0.1, 8);  // leaves rustling
         }},
        {"music/game_bomb_fly_out", 0.8,
         [](Sound& s) {
             s.Tone(0, 0.8, 1800, 420, Wave::Sine, 0.6, 0.02, 0, 7, 0.02);
             s.Noise(0, 0.8, 0.15, 3000, 1500, 0.1, 0, 9);
         }},
        {"music/game_bomb_hit", 1.0,
         [](Sound& s) {
             Crash(s, 90, 10);
             s.Tone(0, 0.9, 60, 30, Wave::Sine, 0.9, 0.005, 0.35);
         }},
        {"music/game_trap_spring", 0.55,
         [](Sound& s) { s.Tone(0, 0.55, 180, 640, Wave::Triangle, 0.8, 0.003, 0.25, 18, 0.12); }},
        {"music/game_trap_obstacle", 0.4,
         [](Sound& s) {
             // The three pitches are not whole multiples of one another (1234 is about 2.37 times
             // 520), which gives a metallic clang rather than a musical note.
             for (double f : {520.0, 1234.0, 1870.0}) s.Tone(0, 0.38, f, f * 0.98, Wave::Sine, 0.4, 0.001, 0.08);
             s.Noise(0, 0.05, 0.6, 6000, 3000, 0.001, 0.015, 11);
         }},
        {"music/game_trap_banana", 0.6,
         [](Sound& s) {
             // The two glides share 1400 Hz at 0.25 s, so the pitch rises and then falls without a
             // jump. Changing one end means changing the other.
             s.Tone(0, 0.25, 400, 1400, Wave::Sine, 0.6, 0.01);
             s.Tone(0.25, 0.35, 1400, 300, Wave::Sine, 0.6, 0.005, 0.2);
             s.Noise(0, 0.12, 0.3, 7000, 4000, 0.002, 0.04, 12);
         }},
        {"music/game_gain_energy", 0.55,
         [](Sound& s) {
             const int notes[] = {67, 71, 74, 79, 83};
             // Each note lasts 0.18 s but the next starts after 0.06 s, so up to three sound
             // together.
             for (int i = 0; i < 5; ++i)
                 s.Tone(i * 0.06, 0.18, NoteHz(notes[i]), NoteHz(notes[i]), Wave::Square, 0.3, 0.003, 0.06);
             s.Tone(0, 0.5, 300, 1200, Wave::Sine, 0.2, 0.01, 0.3);
         }},
        {"music/game_buff_freeze", 0.9,
         [](Sound& s) {
             // A fixed text as the seed gives the same scattered bell pitches on every run.
             Rng rng("freeze");
             for (int i = 0; i < 10; ++i) s.Bell(i * 0.05, 0.4, rng.Uniform(1800, 3600), 0.15, 0.3);
             s.Tone(0, 0.8, 1200, 300, Wave::Sine, 0.3, 0.02, 0.3);
             s.Noise(0, 0.8, 0.2, 9000, 4000, 0.05, 0.3, 13);
         }},
        {"music/game_buff_palsy", 0.7,
         [](Sound& s) {
             s.Tone(0, 0.7, 70, 70, Wave::Saw, 0.5, 0.005, 0.4, 30, 0.3);
             for (int i = 0; i < 6; ++i) s.Noise(i * 0.1, 0.05, 0.5, 8000, 5000, 0.001, 0.015, 14 + i);
         }},
        {"music/game_buff_soaking", 0.7,
         [](Sound& s) {
             s.Noise(0, 0.5, 0.8, 2500, 300, 0.003, 0.15, 20);
             // Each bubble starts higher than the one before and glides upwards: the first goes
             // from 500 to 900 Hz, the fourth from 860 to 1350 Hz.
             for (int i = 0; i < 4; ++i)
                 s.Tone(0.15 + i * 0.1, 0.08, 500 + i * 120, 900 + i * 150, Wave::Sine, 0.3, 0.003, 0.03);
         }},
        {"music/game_item_drop", 0.5,
         [](Sound& s) {
             s.Bell(0, 0.4, NoteHz(84), 0.5, 0.8);
             s.Bell(0.09, 0.4, NoteHz(91), 0.45, 0.8);
         }},
        {"music/game_weather_rain", 2.5,
         [](Sound& s) {
             s.Noise(0, 2.5, 0.4, 4000, 3500, 0.5, 0, 21);
             Rng rng("drips");
             // Drips start no later than 2.3 s and last 0.03 s, so none is cut off by the end at
             // 2.5 s.
             for (int i = 0; i < 30; ++i)
                 s.Tone(rng.Uniform(0, 2.3), 0.03, rng.Uniform(1500, 3000), 800, Wave::Sine, 0.15, 0.001, 0.01);
         },
         -11},
        {"music/game_weather_snow", 2.5,
         [](Sound& s) {
             s.Noise(0, 2.5, 0.6, 300, 1200, 0.8, 0, 22);
             s.Noise(0, 2.5, 0.2, 2000, 600, 0.6, 0, 23);
         },
         -11},
        {"music/game_item_thunder", 1.8,
         [](Sound& s) {
             s.Noise(0, 0.15, 1.0, 8000, 3000, 0.001, 0.05, 24);
             // The low rumble starts 0.05 s after the sharp crack and runs to 1.75 s, close to the
             // end of the recipe.
             s.Noise(0.05, 1.7, 0.9, 600, 120, 0.02, 0.6, 25);
             s.Tone(0.05, 1.5, 55, 35, Wave::Sine, 0.6, 0.02, 0.6);
         }},
        {"music/ui_open", 0.15, [](Sound& s) { s.Tone(0, 0.15, 500, 1100, Wave::Sine, 0.7, 0.002, 0.06); }},
        {"music/ui_close", 0.15, [](Sound& s) { s.Tone(0, 0.15, 1000, 450, Wave::Sine, 0.7, 0.002, 0.06); }},
        {"music/ui_btn", 0.08, [](Sound& s) { s.Tone(0, 0.06, 1400, 900, Wave::Triangle, 0.6, 0.001, 0.02); }},
        {"music/ui_get_gold", 0.4,
         [](Sound& s) {
             s.Tone(0, 0.08, NoteHz(83), NoteHz(83), Wave::Square, 0.4, 0.002);
             // The second note begins exactly when the first ends, at 0.08 s, so the two never
             // overlap.
             s.Tone(0.08, 0.3, NoteHz(88), NoteHz(88), Wave::Square, 0.4, 0.002, 0.1);
         }},
        {"music/ui_get_item", 0.8,
         [](Sound& s) {
             const int notes[] = {76, 79, 83, 88};
             for (int i = 0; i < 4; ++i) s.Bell(i * 0.08, 0.55, NoteHz(notes[i]), 0.4, 0.7);
         }},
    };
    return r;
}

}  // namespace

// Queues one job per recipe and synthesises nothing yet. Capturing the recipe by reference works
// because the table is static, while the output path is copied so the job does not depend on ctx.
void AddSoundJobs(const GenContext& ctx, JobList& jobs) {
    for (const Recipe& r : Recipes())
        jobs.push_back({r.path, [&r, out = ctx.out] {
                            // The sample buffer is created inside the job, so it exists only while
                            // that sound is being made and written.
                            Sound s(r.seconds, kRate);
                            r.make(s);
                            s.Write(out, r.path, r.peakDbfs);
                        }});
}

}  // namespace art
