#pragma once
// The start scene's behaviour: start-up, the loading sequence across frames, and the one
// per-frame order of the whole game. Until loading ends, only events and the UI run.
#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>

// The start-up and per-frame calls into subsystems that the main loop drives. Each may be left
// empty by a build that lacks the subsystem (tools, tests); the order of the calls never changes.
struct MainLoopSteps {
    std::function<void()> initLoadingUI;       // register the loading window
    std::function<void()> showLoadingUI;       // and show it
    std::function<Routine()> initSdk;          // SDK start-up, across frames
    std::function<Routine()> loadTables;       // the design tables; empty: DataCache from Paths::TablesDir()
    std::function<Routine()> updateResources;  // the configured resource update; goes on when it fails
    std::function<void()> initOtherAssets;     // fonts, windows, UI packages
    std::function<void()> initAdPlugin;        // starts the advert plug-in; returns at once
    std::function<void(int)> initGoldList;     // pools the flying-gold effects
    std::function<void(float dt, float now, int64_t frame)> uiLoop;
    std::function<void()> battleUpdate;
    std::function<void(float dt)> effectUpdate;
    std::function<void(float dt)> clientUpdate;
};

class MainLoop : public Behaviour {
public:
    explicit MainLoop(MainLoopSteps steps);

    void Start() override;
    void Update() override;
    Routine LoadResources();

    bool isLoading = false;

private:
    MainLoopSteps _steps;
};
