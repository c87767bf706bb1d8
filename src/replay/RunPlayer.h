#pragma once
// Plays a recorded run again through the simulator: a fresh store holding the recorded record and
// settings, the recorded clock and seed, the start, then each recorded frame's time step and taps.
#include "replay/RunReplay.h"

#include <filesystem>
#include <string>

struct ReplayOutcome {
    int code = 0;      // the simulator's: 0, or 1 when the run could not be played
    std::string line;  // the replayed run's result line
};

// `store`: the settings store file the replay may empty and use. The tables must be loaded and
// the run parts installed. With `drawing`, pictures and effects are played too.
ReplayOutcome PlayRunReplay(const RunReplay& replay, const std::filesystem::path& store, bool drawing = false);
