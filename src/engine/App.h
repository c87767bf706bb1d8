// The application loop: one window (or none), the game's per-frame code, routines and drawing.
//
// Each frame, in this order: window events (pause/focus notices, input), time, the game's
// Frame() (Start() once before the first), the scene's step (behaviours), routines and timers,
// drawing, the end of frame (destroyed objects are freed), then the wait for the next frame.
#pragma once

#include "engine/FrameRenderer.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct AppConfig {
    bool headless = false;     // no window and no GL; same interfaces
    int frames = 0;            // stop after this many frames; 0 runs until quit
    bool fast = false;         // no pacing: frames follow each other at once
    float fixedDeltaTime = 0;  // > 0: every frame takes exactly this long (tests, tools)
    // When set, decides each frame's step from the one measured (a session recorded or played
    // back) and may queue the frame's input; nothing ends the loop.
    std::function<std::optional<double>(double measured)> frameSource;
    int width = 540;  // the window, fitted to the desktop; portrait
    int height = 960;
    std::string title = "megastompers";
    // The process ends right after the loop: leave the scene to it instead of tearing objects
    // down one by one, whose owners and pooled parts would go in no meaningful order.
    bool keepSceneAtExit = false;
};

struct IGame {
    virtual void Start() = 0;  // once, in the first frame
    virtual void Frame() = 0;  // every frame
    virtual ~IGame() = default;
};

class App {
public:
    // Runs the loop until the window closes, Quit() is called or config.frames have passed, then
    // stops all routines and destroys the scene. Returns the process exit code: 0, or 1 when the
    // window could not be opened.
    static int Run(IGame& game, const AppConfig& config);
    static void Quit();  // ends the loop after the current frame
    // One frame of the engine's own work, without window, game or drawing: time, input, the
    // scene's step, routines, end of frame. For tests and tools that drive the scene directly.
    static void StepFrame(double seconds);
    // The game's own frame, run as the scene's step in place of Scene::Update: it updates the
    // scene's lanes in the order it needs. Returns an id for ClearSceneStep, which goes back to
    // the plain update only if that step is still the one set.
    static int SetSceneStep(std::function<void()> step);
    static void ClearSceneStep(int id);
    // Runs `steps`, which drive the scene by StepFrame, with a window open: each step then also
    // draws and shows its frame and waits out its time, until the window is closed. Returns
    // what `steps` returns, or 1 when the window could not be opened.
    static int RunStepped(const AppConfig& config, const std::function<int()>& steps);
    static bool isHeadless();
    static bool hasGl();
    // False when no frame is ever seen (a headless --fast run, the simulator): pictures, effects
    // and poses may then be left out, while everything a rule reads or waits on goes on as before.
    static bool drawing();
    static void SetDrawing(bool drawing);

    static void SetFrameRenderer(IFrameRenderer* renderer);  // nullptr: clear to a colour
    // One more layer drawn over the frame renderer's picture (developer tools); nullptr: none.
    static void SetOverlayRenderer(IFrameRenderer* overlay);
    // CPU time the frame renderer took for the last frame.
    static double lastDrawMilliseconds();
    // Saves the window's next drawn frame as a PNG (bars included). Headless has no pixels; the
    // request is logged and dropped there.
    static void RequestScreenshot(std::filesystem::path file);

    // The app went to the background (minimised, lost focus) or came back. Listeners hear the
    // pause notice first, then the focus notice. Returns an id for RemoveListener.
    static int OnPause(std::function<void(bool paused)> listener);
    static int OnFocus(std::function<void(bool focused)> listener);
    static void RemoveListener(int id);

    // Backends (and tests) report the app's place; repeats are dropped.
    static void NotifyBackground(bool inBackground);
};
