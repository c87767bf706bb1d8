#pragma once
// The start scene's behaviour: start-up, the loading sequence across frames, and the game's frame
// (Frame), the one place where the per-frame order of every system is written down. Until
// loading ends, the run's systems wait.
#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>

// The calls the main loop makes into subsystems: start-up, then one frame. Each may be left
// empty by a build that lacks the subsystem (tools, tests); the order of the calls never changes.
// RunFrameSteps fills the per-frame calls the game and the simulator share.
struct MainLoopSteps {
    // ---- Start-up, in this order, across the loading frames ----
    std::function<void()> initLoadingUI;       // register the loading window
    std::function<void()> showLoadingUI;       // and show it
    std::function<Routine()> initSdk;          // SDK start-up, across frames
    std::function<Routine()> loadTables;       // the design tables; empty: DataCache from Paths::TablesDir()
    std::function<Routine()> updateResources;  // the configured resource update; goes on when it fails
    std::function<void()> initOtherAssets;     // fonts, windows, UI packages
    std::function<void()> initAdPlugin;        // starts the advert plug-in; returns at once
    std::function<void(int)> initGoldList;     // pools the flying-gold effects

    // ---- Every frame, in the order of MainLoop::Frame ----
    std::function<void(float dt, float unscaledDt)> tweens;
    std::function<void()> inputSource;  // taps, keys and windows from scripts or recordings
    std::function<void(float dt, float now, int64_t frame)> uiLoop;
    std::function<void()> battleUpdate;
    std::function<void(float dt)> effectUpdate;
    std::function<void(float dt)> clientUpdate;
};

class MainLoop : public Behaviour {
public:
    explicit MainLoop(MainLoopSteps steps);

    // The loop becomes the scene's step: App runs Frame each frame in place of Scene::Update.
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    Routine LoadResources();
    // One frame of the whole game, top to bottom.
    void Frame();

    bool isLoading = false;

private:
    MainLoopSteps _steps;
    int _sceneStep = 0;
};
