#pragma once
// What a run's result line reports beside the battle result: how it started, the run time it
// spent running, and the skills it played. The simulator and the run recorder keep it alike, so a
// replayed run prints the very line its recording holds.
#include "run/BattleTypes.h"

#include <string>
#include <vector>

struct BattleResult;

class RunTally {
public:
    RunTally();  // listens to skill starts from now on
    ~RunTally();
    RunTally(const RunTally&) = delete;
    RunTally& operator=(const RunTally&) = delete;

    // Before a run starts: forgets the last one.
    void Clear();
    void SetStartMode(GameStartMode mode) { _mode = mode; }
    // After each frame of the run but its first: adds the frame's run time while the run runs.
    void AfterFrame();

    double seconds() const { return _seconds; }
    // The one JSON line per run that `sim` prints.
    std::string Line(int run, const BattleResult& result) const;

private:
    GameStartMode _mode = GameStartMode::UMM;
    double _seconds = 0;
    std::vector<int> _skills;
};
