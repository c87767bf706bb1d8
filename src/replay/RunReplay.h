#pragma once
// One recorded run as its replay file holds it: the generator's seed as the city was laid out
// after the last run, each frame's time step and taps from that layout on, and the result line
// the run printed. The start request is sent again where it was, from the state it was sent in
// (the clock, the user record and settings); the generator is seeded again as the run starts.
#include "replay/TapeFile.h"

#include <filesystem>
#include <optional>
#include <string>

struct RunReplay : TapeStart {
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "megastompers-replay";

    bool layoutAfterRun = true;  // laid out again after a run, else as its city was shown
    int64_t requestFrame = 0;    // the frame, from 0, before which the start request was sent
    uint32_t runSeed = 0;        // the generator's seed as the run started
    std::string record;          // the user record's stored text
    std::string result;          // the run's result line

    bool Write(const std::filesystem::path& file) const;
    // Nothing, with `error` set, when the file cannot be read or is damaged.
    static std::optional<RunReplay> Read(const std::filesystem::path& file, std::string& error);
};
