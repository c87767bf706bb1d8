#pragma once
// Records every run the battle manager plays into a folder, one replay file per finished run,
// keeping the newest `keep`: from the city's layout for it (the idle time before the start
// included), with a seed of its own there and another at the start, and the player's record as
// the start request went. A run that is left before its result is not kept.
#include "replay/RunReplay.h"
#include "run/RunTally.h"

#include <filesystem>
#include <memory>

class RunRecorder {
public:
    static constexpr int kKeep = 20;

    // Takes over the battle manager's recording hooks until destroyed.
    explicit RunRecorder(std::filesystem::path folder, int keep = kKeep);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // The file the last finished run went to; empty before any.
    const std::filesystem::path& lastFile() const { return _lastFile; }

private:
    static uint32_t NewSeed();
    void OnLayout(bool afterRun);
    void OnStartRequest();
    void OnRunStart();
    void AfterStep();
    void Finish();
    std::filesystem::path NextFile() const;
    void DropOldFiles() const;

    std::filesystem::path _folder;
    int _keep;
    RunTally _tally;
    RunReplay _replay;
    bool _recording = false;  // since a layout
    bool _requested = false;  // since the start request
    bool _started = false;    // since the run's start
    int64_t _startFrame = 0;
    int64_t _lastStepFrame = -1;  // the engine's frame count at the last run step
    bool _ending = false;
    std::filesystem::path _lastFile;
};
