#include "app/GameApp.h"

#include "app/SessionTapes.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "debug/DebugMgr.h"
#include "debug/DevOverlay.h"
#include "effects/RunPartsSetup.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "replay/RunRecorder.h"
#include "res/ResMgr.h"
#include "run/MainLoop.h"
#include "sdk/BackendConfig.h"
#include "sdk/SDK.h"
#include "ui/GameSteps.h"

namespace {

// The start scene: the camera the city is built for, and the main loop.
class StartScene : public IGame {
public:
    explicit StartScene(const CommandLine& cl) : _cl(cl), _shows(cl.shows) {}

    void Start() override {
        InstallRunParts();         // skills, weather, bomb and effects join the run
        ResMgr::I().ServeAudio();  // sound sources and clips come through the resource manager
        // The stage and ground are laid out for this size (1334 design pixels tall).
        Camera::main()->orthographicSize = 6.67f;
        QEventMgr::I().addEvent(GameEvent::LOAD_END, this, QEventCallback0([] { StartBackendIfConfigured(); }));
        MainLoopSteps steps = GameSteps();
        steps.inputSource = [this] { PlayScript(); };
        GameObject::Create("MainLoop")->AddComponent<MainLoop>(std::move(steps));
        DebugMgr::Install();
        if (_cl.profile) DevOverlay::SetVisible(true);
    }
    // The main loop runs the whole frame (MainLoop::Frame).
    void Frame() override {}

private:
    // The command line's taps, keys, shown windows and screenshot, at their frames.
    void PlayScript() {
        PlayScriptedTaps();
        _shows.Frame();
        if (!_cl.screenshot.empty() && _cl.frames > 0 && Time::frameCount() >= _cl.frames - 1)
            App::RequestScreenshot(_cl.screenshot);
    }

    void PlayScriptedTaps() const {
        const int64_t frame = Time::frameCount();
        for (const ScriptedTap& tap : _cl.taps) {
            const Vector2 at{tap.x * float(Screen::width()), tap.y * float(Screen::height())};
            if (frame == tap.frame) Input::InjectTouch(0, TouchPhase::Began, at);
            else if (frame == tap.frame + 2) Input::InjectTouch(0, TouchPhase::Ended, at);
        }
        for (const ScriptedKey& key : _cl.keys) {
            if (frame == key.frame) Input::InjectKey(key.key, true);
            else if (frame == key.frame + 2) Input::InjectKey(key.key, false);
        }
    }

    const CommandLine& _cl;
    ShowScript _shows;
};

}  // namespace

int RunGame(const CommandLine& cl) {
    AppConfig config;
    config.headless = cl.headless;
    config.frames = cl.frames;
    config.fast = cl.fast;
    if (cl.windowWidth > 0) {
        config.width = cl.windowWidth;
        config.height = cl.windowHeight;
    }
    config.keepSceneAtExit = true;  // every request is already saved; nothing else needs closing
    BackendConfig::OverrideForLaunch(cl.backend, cl.gameId);
    SessionTapes session;
    if (!session.Open(cl, config)) return 2;
    App::SetFrameRenderer(&Renderer::I());
    RunRecorder runs(Paths::DataDir() / "replays");
    StartScene scene(cl);
    return App::Run(scene, config);
}
