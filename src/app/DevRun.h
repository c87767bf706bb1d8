#pragma once
// Development keys for playing a run before the screens exist: after loading it logs in with the
// default account and shows the idle city; Return starts a run, Left/Right (or taps) steer, and
// R goes back to the idle city once the result has been reported.
//
// For looking at the run under a virtual display without a key sender, the environment variable
// MEGASTOMPERS_DEV_SCRIPT plays keys at frames counted from the login: "60:Return,90:Left,
// 200:shot". A shot saves the window as devrun-<frame>.png in the data folder.
#include "engine/Behaviour.h"
#include "run/BombLine.h"
#include "run/RunSession.h"

#include <string>
#include <vector>

class DevRun : public Behaviour {
public:
    // Adds the development keys to the scene (after "LOAD_END").
    static DevRun* Install();

    void Awake() override;
    void Update() override;

private:
    struct ScriptStep {
        int frame = 0;
        std::string key;
    };
    void Steer(int side);
    void ReadScript();
    void PlayScript();
    void Press(const std::string& key);

    RunSession _session;
    BombLine _bombLine;
    bool _resultReported = false;
    std::vector<ScriptStep> _script;
    size_t _nextStep = 0;
    int _frame = 0;
};
