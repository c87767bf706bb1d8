#include "engine/App.h"

#include "engine/AppBackend.h"
#include "engine/EngineLog.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Listener {
    int id;
    bool pause;  // a pause listener, else a focus listener
    std::function<void(bool)> fn;
};

struct AppState {
    AppBackend* backend = nullptr;
    IFrameRenderer* renderer = nullptr;
    IFrameRenderer* overlay = nullptr;
    double drawMs = 0;
    std::filesystem::path screenshot;
    bool quit = false;
    bool headless = true;
    bool drawing = true;
    bool inBackground = false;
    bool stepped = false;  // a window is open for StepFrame (RunStepped)
    std::vector<Listener> listeners;
    int nextListenerId = 1;
    std::function<void()> sceneStep;
    int sceneStepId = 0;
};

AppState& State() {
    static AppState s;
    return s;
}

int AddListener(bool pause, std::function<void(bool)> fn) {
    int id = State().nextListenerId++;
    State().listeners.push_back({id, pause, std::move(fn)});
    return id;
}

void Tell(bool pauseListeners, bool value) {
    // A copy: a listener may add or remove listeners.
    auto listeners = State().listeners;
    for (const Listener& l : listeners)
        if (l.pause == pauseListeners && l.fn) l.fn(value);
}

// Real time between frames, except where the config fixes it: a fixed step, or under --fast the
// nominal step (measured time would be near zero and waits would take forever in frames).
double FrameSeconds(const AppConfig& config, Clock::time_point now, Clock::time_point last, bool first) {
    if (config.fixedDeltaTime > 0) return config.fixedDeltaTime;
    if (config.fast || first) return 1.0 / Time::targetFrameRate();
    return std::chrono::duration<double>(now - last).count();
}

// Sleeps to the next frame slot; after a long stall the schedule restarts instead of racing.
void Pace(Clock::time_point& next) {
    auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / Time::targetFrameRate()));
    next += period;
    auto now = Clock::now();
    if (next < now - period) next = now;
    else std::this_thread::sleep_until(next);
}

void BeginEngineFrame(double seconds) {
    Time::BeginFrame(seconds);
    Input::BeginFrame();
}

// The scene's step (behaviours), then routines and timers: routines resume between frames,
// after every Update.
void UpdateScene() {
    // A copy: the step may end the game's loop, which clears it.
    if (const auto step = State().sceneStep) step();
    else Scene::I().Update();
    Routines::Step();
}

// The frame renderer's picture, the overlay and any screenshot asked for, shown in the window.
void DrawFrame(AppBackend& backend) {
    AppState& s = State();
    backend.BeginRender(s.renderer == nullptr);
    const auto drawStart = Clock::now();
    if (s.renderer) s.renderer->Render();
    s.drawMs = std::chrono::duration<double, std::milli>(Clock::now() - drawStart).count();
    if (s.overlay) s.overlay->Render();
    if (!s.screenshot.empty() && backend.Capture(s.screenshot))
        EngineLog::Info("screenshot saved to " + s.screenshot.string());
    s.screenshot.clear();
    backend.Present();
}

void InitRenderers(AppBackend& backend) {
    for (IFrameRenderer* r : {State().renderer, State().overlay})
        if (r) r->Init(backend.hasGl(), Screen::width(), Screen::height());
}

class BackendScope {
public:
    explicit BackendScope(AppBackend* b) { State().backend = b; }
    ~BackendScope() { State().backend = nullptr; }
};
}  // namespace

int App::Run(IGame& game, const AppConfig& config) {
    AppState& s = State();
    s.quit = false;
    s.inBackground = false;
    s.headless = config.headless;
    s.drawing = !(config.headless && config.fast);
    std::unique_ptr<AppBackend> backend = config.headless ? MakeHeadlessBackend() : MakeSdlBackend();
    if (!backend->Init(config)) {
        EngineLog::Error("the window could not be opened; try --headless");
        return 1;
    }
    BackendScope scope(backend.get());
    InitRenderers(*backend);

    auto last = Clock::now();
    auto nextSlot = last;
    for (int frame = 0; !s.quit; ++frame) {
        int areaW = Screen::width(), areaH = Screen::height();
        if (!backend->PollEvents()) break;
        if (auto r = Screen::TakeResolutionRequest()) backend->ApplyResolution(r->first, r->second);
        if (areaW != Screen::width() || areaH != Screen::height())
            for (IFrameRenderer* r : {s.renderer, s.overlay})
                if (r) r->Resize(Screen::width(), Screen::height());

        auto now = Clock::now();
        std::optional<double> seconds = FrameSeconds(config, now, last, frame == 0);
        if (config.frameSource && !(seconds = config.frameSource(*seconds))) break;
        BeginEngineFrame(*seconds);
        last = now;

        if (frame == 0) game.Start();
        game.Frame();
        UpdateScene();

        DrawFrame(*backend);
        Scene::I().FlushDestroyed();

        if (config.frames > 0 && frame + 1 >= config.frames) break;
        if (!config.fast) Pace(nextSlot);
    }
    // Shut the scene down while the game's singletons and the GL context still exist, rather than
    // in whatever order static destruction picks.
    Routines::Clear();
    if (!config.keepSceneAtExit) Scene::I().Clear();
    return 0;
}

void App::StepFrame(double seconds) {
    AppState& s = State();
    const bool shown = s.stepped && !s.quit;
    if (shown && !s.backend->PollEvents()) s.quit = true;  // closed: the steps go on unseen to their end
    BeginEngineFrame(seconds);
    UpdateScene();
    if (shown) {
        DrawFrame(*s.backend);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    Scene::I().FlushDestroyed();
}

int App::RunStepped(const AppConfig& config, const std::function<int()>& steps) {
    AppState& s = State();
    s.quit = false;
    s.headless = false;
    s.drawing = true;
    std::unique_ptr<AppBackend> backend = MakeSdlBackend();
    if (!backend->Init(config)) {
        EngineLog::Error("the window could not be opened");
        return 1;
    }
    BackendScope scope(backend.get());
    InitRenderers(*backend);
    s.stepped = true;
    const int code = steps();
    s.stepped = false;
    return code;
}

int App::SetSceneStep(std::function<void()> step) {
    State().sceneStep = std::move(step);
    return ++State().sceneStepId;
}

void App::ClearSceneStep(int id) {
    if (id == State().sceneStepId) State().sceneStep = nullptr;
}

void App::Quit() { State().quit = true; }
void App::RequestScreenshot(std::filesystem::path file) { State().screenshot = std::move(file); }
bool App::isHeadless() { return State().headless; }
bool App::drawing() { return State().drawing; }
void App::SetDrawing(bool drawing) { State().drawing = drawing; }
bool App::hasGl() { return State().backend && State().backend->hasGl(); }
void App::SetFrameRenderer(IFrameRenderer* renderer) {
    State().renderer = renderer;
    // Set while the loop runs (from the game's Start): it is initialised at once.
    if (renderer && State().backend) renderer->Init(State().backend->hasGl(), Screen::width(), Screen::height());
}

void App::SetOverlayRenderer(IFrameRenderer* overlay) {
    State().overlay = overlay;
    if (overlay && State().backend) overlay->Init(State().backend->hasGl(), Screen::width(), Screen::height());
}

double App::lastDrawMilliseconds() { return State().drawMs; }

int App::OnPause(std::function<void(bool)> listener) { return AddListener(true, std::move(listener)); }
int App::OnFocus(std::function<void(bool)> listener) { return AddListener(false, std::move(listener)); }

void App::RemoveListener(int id) {
    std::erase_if(State().listeners, [id](const Listener& l) { return l.id == id; });
}

void App::NotifyBackground(bool inBackground) {
    if (State().inBackground == inBackground) return;
    State().inBackground = inBackground;
    Tell(true, inBackground);    // paused
    Tell(false, !inBackground);  // focused
}
