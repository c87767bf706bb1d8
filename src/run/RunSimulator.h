#pragma once
// Whole runs played headless at a fixed frame time through the real main loop, battle manager,
// city map and local server: login, start request, the run, the battle-over request and the
// reward taken by COLLECT or doubled by a video, so the record grows as a player's does. A steering
// policy plays the taps. The same seed gives the same runs on every machine.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CityMap;

struct ScriptFrame {
    float seconds = 0;          // the frame's time step
    bool requestStart = false;  // the start request goes before this frame
};

// A recorded run played instead of a policy's: its store, and its frames from the city's layout
// after the last run (the start request goes between two of them) to the run's end.
class IRunScript {
public:
    virtual ~IRunScript() = default;
    // Into the fresh store, before the login: the record and settings the run read.
    virtual void PlantStore() = 0;
    // The next frame, its taps injected; nothing once the recording ends.
    virtual std::optional<ScriptFrame> NextFrame() = 0;
};

struct SimOptions {
    int city = 0;
    int runs = 1;
    std::string policy = "none";  // none, random or gold
    // After each run: "collect" takes the plain reward (COLLECT); "double" watches the advert
    // layer's rewarded video and takes the reward twice, or collects when no video plays.
    std::string reward = "collect";
    bool lateUser = false;  // start from a late-game user (GM requests)
    // When set, the settings store starts empty in this file; otherwise the open store is used.
    std::filesystem::path freshStore;
    // Plays with every picture, effect and pose as a window would, rather than the rules alone.
    bool drawing = false;
    // When set, called after each run once its reward is taken: the player's turn between runs
    // (its requests are answered by StepFrame). Returns the city of the next run, or 0 to stop
    // before `runs` runs.
    std::function<int()> betweenRuns;
    // When set, plays this recorded run (`runs` should be 1) instead of the policy's taps.
    IRunScript* script = nullptr;
};

struct SimTotals {
    int runs = 0;
    double playSeconds = 0;  // run time played, summed over the runs
    bool timeSteps = false;  // when set, the wall time of every running frame is kept
    std::vector<double> stepMicros;
    bool hashSteps = false;  // when set, the run's state after every running frame is kept
    std::vector<uint64_t> stepHashes;
};

class RunSimulator {
public:
    static constexpr float FRAME_TIME = 1.0f / 30.0f;
    static constexpr const char* ACCOUNT = "sim";  // the account the runs log in as

    static bool IsPolicy(const std::string& name);
    static bool IsRewardPolicy(const std::string& name);
    // One frame as the game's loop runs it: the answers to the requests sent before it arrive.
    static void StepFrame(float seconds = FRAME_TIME);
    // Empties the settings store in `file`, opens it, and forgets the user and client data.
    static void OpenFreshStore(const std::filesystem::path& file);
    // What the rules hold of a run: the monster's place, heading and speed, time, distance and gold,
    // and every stage's buildings and breaks. The same seed and taps give the same hashes step by
    // step whether anything is drawn or not.
    static uint64_t StateHash(const CityMap& map);
    // Calls `line` with one JSON object per run. Returns 0, or 1 after logging why it stopped.
    static int Run(const SimOptions& options, const std::function<void(const std::string&)>& line,
                   SimTotals* totals = nullptr);
};
