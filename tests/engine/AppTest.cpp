/*
 * Runs the app's loop with small scripted games and compares what they see, frame by frame, with
 * an exact record. App::Run calls the game, which passes each call on to a lambda of the test, and
 * draws through a renderer that counts. Loop, scene, time, input and screen are global, so the
 * fixture resets them before and after each test. Background notices and screen sizes are tested
 * by direct calls, without a loop. The last test opens a real window and reads the pixels of a
 * screenshot.
 */
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
// The hooks are optional, and calling an empty std::function throws, hence the checks. The
// counters rise before the hook runs, so a hook sees the first frame as 1.
struct ScriptedGame : IGame {
    std::function<void()> onStart, onFrame;
    int starts = 0, frames = 0;
    void Start() override {
        ++starts;
        if (onStart) onStart();
    }
    void Frame() override {
        ++frames;
        if (onFrame) onFrame();
    }
};

struct CountingRenderer : IFrameRenderer {
    // Starts as true, so the false expected from the headless run can come only from Init.
    bool gl = true;
    int inits = 0, renders = 0, width = 0, height = 0;
    void Init(bool withGl, int w, int h) override { gl = withGl, width = w, height = h, ++inits; }
    void Resize(int w, int h) override { width = w, height = h; }
    void Render() override { ++renders; }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // The tests register renderers that live on their own stack and are gone by now, so the
    // pointer is cleared before anything else.
    void TearDown() override {
        App::SetFrameRenderer(nullptr);
        Reset();
    }
    static void Reset() {
        Routines::Clear();
        Scene::I().Clear();
        Time::Reset();
        Input::Reset();
        Screen::Reset();
    }
    // A fixed step makes game time predictable: 3 frames of 0.1 end at 0.3. A frame count of 0
    // sets no limit, and the game then has to quit by itself.
    static AppConfig Headless(int frames) {
        AppConfig c;
        c.headless = true;
        c.frames = frames;
        c.fast = true;
        c.fixedDeltaTime = 0.1f;
        return c;
    }
};

TEST_F(AppTest, HeadlessLoopRunsTheFramesInOrderAndStopsOnQuit) {
    ScriptedGame game;
    CountingRenderer renderer;
    App::SetFrameRenderer(&renderer);
    std::vector<std::string> order;
    struct Probe : Behaviour {
        std::vector<std::string>* order;
        void Update() override { order->push_back("behaviour"); }
    };
    // The pointer is set right after the component is added, before its first Update uses it.
    game.onStart = [&] { GameObject::Create("probe")->AddComponent<Probe>()->order = &order; };
    game.onFrame = [&] {
        order.push_back("frame " + std::to_string(Time::frameCount()));
        // In frame n there must have been n - 1 renders, so drawing comes after the game's frame.
        // With the recorded order, a frame runs the game, then the behaviours, then the renderer.
        if (renderer.renders != Time::frameCount() - 1) order.push_back("render out of order");
    };

    EXPECT_EQ(App::Run(game, Headless(3)), 0);
    EXPECT_EQ(game.starts, 1);
    EXPECT_EQ(renderer.inits, 1);
    EXPECT_FALSE(renderer.gl);
    EXPECT_EQ(renderer.width, 540);
    EXPECT_EQ(renderer.height, 960);
    EXPECT_EQ(renderer.renders, 3);
    EXPECT_EQ(order,
              (std::vector<std::string>{"frame 1", "behaviour", "frame 2", "behaviour", "frame 3", "behaviour"}));
    EXPECT_NEAR(Time::time(), 0.3f, 1e-5f);

    ScriptedGame quitter;
    quitter.onFrame = [&] {
        // Quit ends the loop after the current frame, so the count stays at 5.
        if (quitter.frames == 5) App::Quit();
    };
    EXPECT_EQ(App::Run(quitter, Headless(0)), 0);
    EXPECT_EQ(quitter.frames, 5);
}

TEST_F(AppTest, InjectedTouchesAndKeysReachTheGameWithPhases) {
    ScriptedGame game;
    std::vector<std::string> seen;
    game.onFrame = [&] {
        // The line is recorded before this frame's injections are made, so what is injected in
        // frame n shows up in line n + 1 and the first line is empty.
        std::string line;
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            // Indexed by the value of the phase, so the names must stay in the order of
            // TouchPhase.
            const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
            line +=
                std::to_string(t.fingerId) + ":" + names[int(t.phase)] + "@" + std::to_string(int(t.position.x)) + " ";
        }
        if (Input::GetKeyDown(Key::Escape)) line += "EscDown ";
        if (Input::GetKey(Key::Escape)) line += "EscHeld ";
        if (Input::GetKeyUp(Key::Escape)) line += "EscUp ";
        seen.push_back(line);
        switch (game.frames) {
            case 1:  // a tap within one frame, and a key press
                Input::InjectTouch(0, TouchPhase::Began, {10, 20});
                Input::InjectTouch(0, TouchPhase::Ended, {10, 20});
                Input::InjectKey(Key::Escape, true);
                break;
            case 3:  // a drag with a second finger
                Input::InjectTouch(1, TouchPhase::Began, {100, 50});
                Input::InjectKey(Key::Escape, false);
                break;
            case 4: Input::InjectTouch(1, TouchPhase::Moved, {120, 50}); break;
            case 6: Input::InjectTouch(1, TouchPhase::Ended, {130, 50}); break;
        }
    };
    App::Run(game, Headless(8));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "",
                        "0:Began@10 EscDown EscHeld ",
                        "0:Ended@10 EscHeld ",
                        "1:Began@100 EscUp ",
                        "1:Moved@120 ",
                        "1:Stationary@120 ",
                        "1:Ended@130 ",
                        "",
                    }));
}

// Each real change gives two notices, pause state first and focus second. The second true changes
// nothing and is dropped, and the last two calls come after the listeners are gone, so four
// notices remain.
TEST_F(AppTest, PauseNoticeComesBeforeFocusNoticeAndRepeatsAreDropped) {
    std::vector<std::string> notices;
    int p = App::OnPause([&](bool paused) { notices.push_back(paused ? "pause" : "resume"); });
    int f = App::OnFocus([&](bool focused) { notices.push_back(focused ? "focus" : "blur"); });
    App::NotifyBackground(true);
    App::NotifyBackground(true);
    App::NotifyBackground(false);
    App::RemoveListener(p);
    App::RemoveListener(f);
    App::NotifyBackground(true);
    App::NotifyBackground(false);
    EXPECT_EQ(notices, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
}

TEST_F(AppTest, ScreenRefusesUnusableSizesAndKeepsTheGameAreaInDesignAspect) {
    // 0 dpi from the display: the game's w * 320 / dpi is inf, which must not reach the window.
    Screen::SetResolution(540.0f * 320 / 0.0f, 960.0f * 320 / 0.0f);
    // One unusable side is enough to refuse the request, even though the height of 100 would do.
    Screen::SetResolution(std::nanf(""), 100);
    EXPECT_FALSE(Screen::TakeResolutionRequest());
    EXPECT_FALSE(Screen::SetDrawableSize(0, 0));  // a minimised window
    // The refused sizes leave the default area of 540 by 960 as it was.
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);

    EXPECT_TRUE(Screen::SetDrawableSize(1000, 800));  // wide window: bars left and right
    // The height limits the area: 800 * 750 / 1334 is 449.8, rounded to 450. The 550 pixels left
    // over are split, so the area starts at 275.
    EXPECT_EQ(Screen::height(), 800);
    EXPECT_EQ(Screen::width(), 450);
    EXPECT_EQ(Screen::viewport().x, 275);
}

// A real window: needs a display (run the tests under xvfb-run); skipped without one.
TEST_F(AppTest, SdlWindowOpensAndRunsFrames) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    ScriptedGame game;
    CountingRenderer renderer;
    App::SetFrameRenderer(&renderer);
    AppConfig c;
    c.frames = 5;
    ASSERT_EQ(App::Run(game, c), 0);
    EXPECT_TRUE(renderer.gl);
    EXPECT_EQ(renderer.renders, 5);
    EXPECT_GT(Screen::width(), 0);
    // Whole pixels cannot match the design's ratio exactly, hence the tolerance.
    EXPECT_NEAR(double(Screen::width()) / Screen::height(), 750.0 / 1334.0, 0.01);

    // With nothing to draw the game area is cleared to a colour, and the bars stay black.
    App::SetFrameRenderer(nullptr);
    ScriptedGame idle;
    const std::string shot = ::testing::TempDir() + "engine_idle_window.png";
    // A picture left by an earlier run would let the load below succeed without a new screenshot.
    std::filesystem::remove(shot);
    idle.onFrame = [&] {
        // The resize comes two frames before the screenshot, so the window has time to take its
        // new size. The shot is asked for in frame 4 because the run ends after frame 5.
        if (idle.frames == 2) Screen::SetResolution(1000, 900);  // wider than the design: bars left and right
        if (idle.frames == 4) App::RequestScreenshot(shot);
    };
    EXPECT_EQ(App::Run(idle, c), 0);
    EXPECT_EQ(idle.frames, 5);
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    // On a little-endian machine this format lies in memory as red, green, blue, alpha, so index 0
    // is red and index 2 is blue.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ABGR8888, 0);
    // Rows may be padded, so the step from row to row is the pitch and not the width times four.
    auto pixel = [&](int x, int y) { return static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4; };
    const uint8_t* middle = pixel(rgba->w / 2, rgba->h / 2);
    EXPECT_GT(middle[2], 40);  // the idle colour is a dark blue-grey
    EXPECT_GT(middle[2], middle[0]);
    // At 1000 by 900 the game area is about 506 wide, which leaves about 247 pixels on each side,
    // so column 1 lies well inside the left bar.
    const uint8_t* bar = pixel(1, rgba->h / 2);
    EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}
}  // namespace
