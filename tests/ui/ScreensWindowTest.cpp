// The screens in a real window (under Xvfb in CI): the loading screen, the start button's login,
// the main screen over the city and the settings pop-up, each saved as a picture to look at in
// the build folder's screens/. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>

#include "core/QEventMgr.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "run/BattleMgr.h"
#include "run/MainLoop.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

class ScriptedGame : public IGame {
public:
    std::map<int64_t, std::function<void()>> script;  // by frame

    void Start() override {
        Camera::main()->orthographicSize = 6.67f;
        MainLoopSteps steps;
        steps.initLoadingUI = [] { UIManager::I().InitLoadingUI(); };
        steps.showLoadingUI = [] { UIManager::I().ShowUI(UIId::Loading); };
        steps.initOtherAssets = [] { UIManager::I().InitOtherAssets(); };
        steps.uiLoop = [](float dt, float now, int64_t frame) { UIManager::I().UILoop(dt, now, frame); };
        steps.battleUpdate = [] { BattleMgr::I().Update(); };
        GameObject::Create("MainLoop")->AddComponent<MainLoop>(steps);
    }
    void Frame() override {
        Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
        if (auto it = script.find(Time::frameCount()); it != script.end()) it->second();
    }
};

void TapAt(const GObject* o) {
    const Vector2 at = GObject::RootToScreen(o->LocalToGlobal({o->width() / 2, o->height() / 2}));
    Input::InjectTouch(0, TouchPhase::Began, at);
}

void ReleaseAt(const GObject* o) {
    const Vector2 at = GObject::RootToScreen(o->LocalToGlobal({o->width() / 2, o->height() / 2}));
    Input::InjectTouch(0, TouchPhase::Ended, at);
}

TEST(ScreensInAWindow, LoadingLoginMainAndSettings) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path out = fs::path(MEGA_BINARY_DIR) / "screens";
    fs::create_directories(out);
    // The process's own data folder: the window tests run side by side.
    SettingsStore::I().Open((Paths::DataDir() / "settings.db").string());
    SettingsStore::I().Clear();

    ScriptedGame game;
    GButton* start = nullptr;
    game.script[50] = [&] { App::RequestScreenshot(out / "loading.png"); };
    game.script[52] = [&] {
        start = UIManager::I().GetUI(UIId::Loading)->GetButton("btn_start");
        ASSERT_NE(start, nullptr);
        TapAt(start);
    };
    game.script[54] = [&] { ReleaseAt(start); };
    game.script[100] = [&] {
        EXPECT_TRUE(UIManager::I().CheckUIOpen(UIId::Main));
        App::RequestScreenshot(out / "main.png");
    };
    game.script[102] = [&] { UIManager::I().ShowUI(UIId::Setting); };
    game.script[125] = [&] { App::RequestScreenshot(out / "settings.png"); };
    game.script[127] = [&] {
        UIManager::I().HideUI(UIId::Setting);
        UIManager::I().ShowPop("Not enough gold! Smash more buildings to earn some.");
        UIManager::I().ShowTip("Welcome back, stomper!");
    };
    game.script[145] = [&] { App::RequestScreenshot(out / "popup.png"); };
    // The full screens of the meta game, and the gift over the shop.
    const std::pair<UIId, const char*> screens[] = {
        {UIId::Egg, "eggs.png"}, {UIId::City, "cities.png"}, {UIId::Shop, "shop.png"}, {UIId::Gift, "gift.png"}};
    int64_t frame = 147;
    for (const auto& [id, shot] : screens) {
        game.script[frame] = [&, id = id] {
            UIManager::I().HideUI(UIId::CommonPop);
            EXPECT_NE(UIManager::I().ShowUI(id), nullptr) << UIIdName(id);
        };
        game.script[frame + 20] = [&, shot = shot] { App::RequestScreenshot(out / shot); };
        frame += 22;
    }

    AppConfig config;
    config.frames = int(frame) + 5;
    config.fixedDeltaTime = 1.0f / 30;
    App::SetFrameRenderer(&Renderer::I());
    Time::Reset();  // the script counts frames from this run's first
    EXPECT_EQ(App::Run(game, config), 0);
    for (const char* shot :
         {"loading.png", "main.png", "settings.png", "popup.png", "eggs.png", "cities.png", "shop.png", "gift.png"})
        EXPECT_TRUE(fs::exists(out / shot)) << shot;
    UIManager::I().Reset();
    QEventMgr::I().removeAllEvent();
}

}  // namespace
