#pragma once
// Whole runs played headless at a fixed frame time through the real main loop, battle manager,
// city map and local server: login, start request, the run, the battle-over request. A steering
// policy plays the taps. The same seed gives the same runs on every machine.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct SimOptions {
    int city = 0;
    int runs = 1;
    std::string policy = "none";  // none, random or gold
    bool lateUser = false;        // start from a late-game user (GM requests)
    // When set, the settings store starts empty in this file; otherwise the open store is used.
    std::filesystem::path freshStore;
};

struct SimTotals {
    int runs = 0;
    double playSeconds = 0;  // run time played, summed over the runs
    bool timeSteps = false;  // when set, the wall time of every running frame is kept
    std::vector<double> stepMicros;
};

class RunSimulator {
public:
    static constexpr float FRAME_TIME = 1.0f / 30.0f;

    static bool IsPolicy(const std::string& name);
    // Calls `line` with one JSON object per run. Returns 0, or 1 after logging why it stopped.
    static int Run(const SimOptions& options, const std::function<void(const std::string&)>& line,
                   SimTotals* totals = nullptr);
};
