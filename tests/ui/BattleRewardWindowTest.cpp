// The battle screen, the reward pop-ups and the advert windows in a real window (under Xvfb in
// CI), each saved as a picture to look at in the build folder's screens/. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "effects/EffectManager.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/ads/Advertising.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "run/BattleMgr.h"
#include "run/MainLoop.h"
#include "run/skill/SkillStruct.h"
#include "run/weather/WeatherType.h"
#include "sdk/ADMgr.h"
#include "sdk/ADRes.h"
#include "sdk/LoginResponse.h"
#include "sdk/Policy.h"
#include "server/S2CResponses.h"
#include "ui/BattleAndRewardUI.h"
#include "ui/BattleMainUI.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Plays a scripted session in a real window: callbacks keyed by frame number open screens, send
// events and ask for screenshots, and the test finally checks that the picture files exist. Start
// wires the main loop's steps to the UI, battle, effect and advert singletons, and Frame advances
// the tweens before running the callback due on that frame. The callbacks capture the test's local
// variables by reference, so those must live until App::Run returns. The frame numbers form one
// timeline, in which a screen has to open before its shot and close after it.
class ScriptedRun : public IGame {
public:
    // An entry runs only when the frame counter equals its key, and assigning the same frame twice
    // keeps just the later callback.
    std::map<int64_t, std::function<void()>> script;  // by frame

    void Start() override {
        Camera::main()->orthographicSize = 6.67f;
        Advertising::I().Init();
        MainLoopSteps steps;
        steps.initLoadingUI = [] { UIManager::I().InitLoadingUI(); };
        steps.showLoadingUI = [] { UIManager::I().ShowUI(UIId::Loading); };
        steps.initOtherAssets = [] {
            BattleAndRewardUI::Install(UIManager::I());
            UIManager::I().InitOtherAssets();
        };
        steps.uiLoop = [](float dt, float now, int64_t frame) { UIManager::I().UILoop(dt, now, frame); };
        steps.battleUpdate = [] { BattleMgr::I().Update(); };
        steps.effectUpdate = [](float dt) {
            // Adverts advance on unscaled time whatever the time scale is, while the effects use
            // the step the main loop hands over.
            Advertising::I().Update(Time::unscaledDeltaTime());
            EffectManager::I().Update(dt);
        };
        steps.initGoldList = [](int count) { EffectManager::I().InitGoldList(count); };
        GameObject::Create("MainLoop")->AddComponent<MainLoop>(steps);
    }
    void Frame() override {
        // Tweens go first, so a tween started by a callback is advanced here for the first time on
        // the next frame.
        Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
        if (auto it = script.find(Time::frameCount()); it != script.end()) it->second();
    }
};

TEST(BattleAndRewardScreensInAWindow, HudPopupsAndAdverts) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path out = fs::path(MEGA_BINARY_DIR) / "screens";
    fs::create_directories(out);
    // The process's own data folder: the window tests run side by side.
    SettingsStore::I().Open((Paths::DataDir() / "settings.db").string());
    // Settings left by an earlier run would otherwise carry over into the screens.
    SettingsStore::I().Clear();

    ScriptedRun game;
    UIManager& ui = UIManager::I();
    const auto shot = [&](const char* name) { App::RequestScreenshot(out / name); };
    const auto closeAll = [&] { ui.HideAllUIByType(4); };
    // One battle result feeds both reward pop-ups, at frames 120 and 142.
    auto battleOver = std::make_shared<S2CBattleOverResponse>();
    battleOver->coin = 1280;
    battleOver->progress = 5;
    SkillStruct giant(SkillType::GIANT, nullptr), dash(SkillType::Z_RUSH, nullptr);

    // Login comes before the main screen at frame 66, which leaves six frames for its answer to
    // arrive.
    game.script[60] = [&] { NetUtils::AccountLogin("window"); };
    game.script[66] = [&] { ui.ShowUI(UIId::Main); };  // builds the city
    // The main screen is needed here only for the city it builds; it is hidden four frames before
    // the HUD opens.
    game.script[86] = [&] { ui.HideUI(UIId::Main); };
    game.script[90] = [&] {
        // The HUD as a run with both skills and a perfect start would open it.
        ui.ShowUI(UIId::Battle, BattleUIParam{GameStartMode::PERFECT, {&giant, &dash}});
    };
    // All four events go out in one frame, so the picture at 108, about 0.27 s later, shows their
    // effects together.
    game.script[100] = [&] {
        auto e = std::make_shared<SkillEnergyUpdateInfo>();
        e->skType = SkillType::GIANT;
        e->energy = 2;
        QEventMgr::I().dispatchEvent(GameEvent::GAME_SKILL_ENERGY, e);
        QEventMgr::I().dispatchEvent(GameEvent::WEATHER_CHANGE,
                                     std::make_shared<WeatherChangeStruct>(WeatherType::THUNDER, true));
        QEventMgr::I().dispatchEvent(GameEvent::BOMB_TWINKLE, MakeEventArg(1.5f));
        QEventMgr::I().dispatchEvent(GameEvent::GAME_BEST_DISTANCE, MakeEventArg(40));
    };
    game.script[108] = [&] { shot("battle.png"); };
    game.script[120] = [&] { ui.ShowUI(UIId::ProgressReward, QEventArgPtr(battleOver)); };
    game.script[140] = [&] { shot("progress_reward.png"); };
    // Two frames separate the shot from the closing, so that the requested picture is taken while
    // the pop-up is still there.
    game.script[142] = [&] {
        closeAll();
        ui.ShowUI(UIId::SuperReward, QEventArgPtr(battleOver));
    };
    game.script[165] = [&] { shot("super_reward.png"); };
    game.script[167] = [&] {
        closeAll();
        DataMsgInfo msg;
        msg.proType = PropertyType::Offline;
        msg.currentV = 45600;
        ui.ShowUI(UIId::NewMonsterTip, msg);
    };
    game.script[190] = [&] { shot("offline_gold.png"); };
    game.script[192] = [&] {
        closeAll();
        ui.ShowUI(UIId::JewelCD);
    };
    game.script[215] = [&] { shot("jewel_cd.png"); };
    game.script[217] = [&] {
        closeAll();
        ui.ShowUI(UIId::Like);
    };
    game.script[240] = [&] { shot("like.png"); };
    game.script[242] = [&] {
        closeAll();
        ui.ShowUI(UIId::WatchVedio);
    };
    game.script[262] = [&] { shot("watch_video.png"); };
    // Calls the window's own handler in place of a touch, which needs the window opened at 242 to
    // be still shown.
    game.script[264] = [&] { ui.GetShownUI(UIId::WatchVedio)->OnClickWatchVedio(); };
    game.script[290] = [&] { shot("video_overlay.png"); };
    // From the click at 264 to here are 136 frames, about 4.5 s at the fixed step, for the video
    // to run before the next window opens.
    game.script[400] = [&] {
        closeAll();
        ui.ShowUI(UIId::AdLoading);
    };
    game.script[480] = [&] { shot("ad_loading.png"); };
    game.script[482] = [&] {
        ui.HideUI(UIId::AdLoading);
        ui.ShowUI(UIId::TestVedio);
    };
    game.script[500] = [&] { shot("test_video.png"); };
    // A promotion link whose pictures are generated city pictures: the card on the main screen,
    // then the pop-up.
    auto link = std::make_shared<LinkInfo>("lnk_demo");
    link->imgCount = 2;
    // Set by hand, because the pictures are copied into place below and nothing is downloaded.
    link->LoadOK = true;
    game.script[502] = [&] {
        ui.HideUI(UIId::TestVedio);
        // The bound is inclusive: an imgCount of 2 makes three files, copied from c3_pic.png,
        // c4_pic.png and c5_pic.png.
        for (int i = 0; i <= link->imgCount; ++i) {
            const fs::path file = ADRes::I().GetLinkFile(*link, i);
            // copy_file does not create folders, so the target's folder has to exist first.
            fs::create_directories(file.parent_path());
            fs::copy_file(fs::path(MEGA_ASSET_DIR) / ("icon/city/c" + std::to_string(3 + i) + "_pic.png"), file,
                          fs::copy_options::overwrite_existing);
        }
        LoginResponse policy;
        policy.userData = R"({"openLink":true})";
        Policy::I().setNetData(policy);
        // The maps are filled after setNetData, so this one link replaces whatever that call left
        // in them.
        Policy::I().linkInfoMap = {{link->linkId, link}};
        Policy::I().linkWeightMap = {{link->linkId, 1}};
        Policy::I().m_sumWeight = -1;
        ui.ShowUI(UIId::Main);
    };
    game.script[530] = [&] { shot("main_promotion.png"); };
    game.script[532] = [&] { ui.ShowUI(UIId::MainExtend, link); };
    game.script[555] = [&] { shot("promotion.png"); };
    game.script[557] = [&] {
        ui.HideUI(UIId::MainExtend);
        DataMsgInfo msg;
        msg.proType = PropertyType::City;
        msg.etcId = 2003;
        ui.ShowUI(UIId::NewCityTip, msg);
    };
    game.script[580] = [&] { shot("new_city.png"); };

    AppConfig config;
    // Must stay above the last scripted frame: the shot at 580 has five frames left to be written.
    config.frames = 585;
    // A fixed step makes a frame number mean the same moment on every machine: 30 frames are one
    // second.
    config.fixedDeltaTime = 1.0f / 30;
    App::SetFrameRenderer(&Renderer::I());
    Time::Reset();  // the script counts frames from this run's first
    EXPECT_EQ(App::Run(game, config), 0);
    // Screenshots are only requested during the run, so the files are looked for after it has
    // ended.
    for (const char* name : {"battle.png", "progress_reward.png", "super_reward.png", "offline_gold.png",
                             "jewel_cd.png", "like.png", "watch_video.png", "video_overlay.png", "ad_loading.png",
                             "test_video.png", "main_promotion.png", "promotion.png", "new_city.png"})
        EXPECT_TRUE(fs::exists(out / name)) << name;
    // These singletons outlive the test, and state or listeners left in them would reach later
    // tests in the same process.
    UIManager::I().Reset();
    Policy::I().Reset();
    QEventMgr::I().removeAllEvent();
}

}  // namespace
