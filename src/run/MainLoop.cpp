#include "run/MainLoop.h"

#include "core/DateTime.h"
#include "core/FrameProfile.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/StrFormat.h"
#include "engine/App.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "run/City.h"
#include "table/DataCache.h"

#include <chrono>

namespace {

// Wall-clock milliseconds of one loading step, for the "use time" lines.
class StepClock {
public:
    void Restart() { _start = std::chrono::steady_clock::now(); }
    double Millis() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

void LogUseTime(const char* prefix, const StepClock& clock) { QLog::Log(std::string(prefix) + ToText(clock.Millis())); }

template <class F, class... A>
void Call(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}

}  // namespace

MainLoop::MainLoop(MainLoopSteps steps) : _steps(std::move(steps)) {}

void MainLoop::Awake() {
    _sceneStep = App::SetSceneStep([this] { Frame(); });
}

void MainLoop::OnDestroy() { App::ClearSceneStep(_sceneStep); }

void MainLoop::Start() {
    Time::SetTargetFrameRate(30);
    // A screen that reports no dots per inch keeps its own pixel size.
    const float dpi = Screen::dpi();
    if (dpi > 0) {
        const int w = static_cast<int>(static_cast<float>(Screen::width()) * 320.0f / dpi);
        const int h = static_cast<int>(static_cast<float>(Screen::height()) * 320.0f / dpi);
        Screen::SetResolution(static_cast<float>(w), static_cast<float>(h));
    }
    Call(_steps.initLoadingUI);
    Call(_steps.showLoadingUI);
    isLoading = true;
    StartRoutine(LoadResources());
}

Routine MainLoop::LoadResources() {
    StepClock clock;
    QLog::Log("load -------------- 1");
    if (_steps.initSdk) co_await _steps.initSdk();

    LogUseTime(" --------------------SdkMgr.I.InitSdk() use time : ", clock);
    clock.Restart();
    QLog::Log("load -------------- 2");
    if (_steps.loadTables) co_await _steps.loadTables();
    else co_await DataCache::I().Init(Paths::TablesDir());

    LogUseTime(" -------------------DataCache.Init() use time : ", clock);
    if (_steps.updateResources) co_await _steps.updateResources();
    clock.Restart();
    QLog::Log("load -------------- 3");
    Call(_steps.initOtherAssets);
    LogUseTime(" ------------------UIManager.I.InitOtherAssets() use time : ", clock);
    clock.Restart();
    co_await WaitFrame{};

    QLog::Log("load -------------- 4");
    Call(_steps.initAdPlugin);
    LogUseTime(" -----------------AdPlugin.Init() use time : ", clock);
    clock.Restart();
    co_await WaitFrame{};

    QLog::Log("load -------------- 6");
    Call(_steps.initGoldList, 30);
    LogUseTime(" ----------------EffectManager.I.InitGoldList() use time : ", clock);
    clock.Restart();
    co_await WaitFrame{};

    QLog::Log("load -------------- end");
    QEventMgr::I().dispatchEvent(GameEvent::LOAD_END);
    isLoading = false;
}

void MainLoop::Frame() {
    const float dt = Time::deltaTime();
    Scene& scene = Scene::I();

    // ---- Tweens: first, so every later step sees this frame's values ----
    Call(_steps.tweens, dt, Time::unscaledDeltaTime());

    // ---- Input that no hand gave: scripted taps and keys, shown windows ----
    Call(_steps.inputSource);

    // ---- Behaviours made or woken since the last frame start ----
    scene.StartNew();

    // ---- Events queued since the last frame ----
    {
        FrameProfile::Scope phase(FrameProfile::Events);
        QEventMgr::I().Update();
    }

    // ---- The windows and their timers ----
    {
        FrameProfile::Scope phase(FrameProfile::UI);
        Call(_steps.uiLoop, dt, Time::time(), Time::frameCount());
    }

    // ---- The run, on the frame's scaled time, once loading is over ----
    if (!isLoading) {
        City::DELTA_TIME = dt;
        {
            FrameProfile::Scope phase(FrameProfile::RunStep);
            Call(_steps.battleUpdate);
        }
        {
            FrameProfile::Scope phase(FrameProfile::Effects);
            Call(_steps.effectUpdate, dt);
        }
        FrameProfile::Scope phase(FrameProfile::Client);
        Call(_steps.clientUpdate, dt);
    }

    // ---- What the frame leaves on screen and in the ears, after the rules have moved ----
    scene.UpdateLane(Lane::Gui);        // the GUI root: touches, layout
    scene.UpdateLane(Lane::Tools);      // developer keys
    scene.UpdateLane(Lane::Skeletons);  // poses and their completion events
    scene.UpdateLane(Lane::Camera);     // the camera's shake
    scene.UpdateLane(Lane::Audio);      // volume fades
    scene.UpdateLane(Lane::Platform);   // adverts, the back key
    scene.UpdateLane(Lane::FlipBooks);  // frame-by-frame sprites

    // ---- Every other behaviour, in creation order ----
    scene.UpdateLane(Lane::Scene);
}
