// The whole road of a player on the headless engine, driven only by touches on the named buttons:
// loading, start and login, two runs steered by taps on the screen halves, the progress reward
// taken plainly and then doubled by a video, an upgrade, the offline gold collected, and a restart
// that finds everything in the settings store again.
#include "HudRewardFixture.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include <unistd.h>

#include "core/DateTime.h"
#include "core/Util.h"
#include "effects/RunPartsSetup.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "records/ServerTypes.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/IRunEffects.h"
#include "run/Monster.h"
#include "server/S2CResponses.h"
#include "ui/MainUI.h"

namespace {

namespace fs = std::filesystem;

// The run's part of the main loop's frame, after the UI.
class RunFrameDriver : public Behaviour {
public:
    void Update() override {
        City::DELTA_TIME = Time::deltaTime();
        BattleMgr::I().Update();
        IRunEffects::Current().Update(Time::deltaTime());
        ClientData::I().Update(Time::deltaTime());
    }
};

class EndToEnd : public HudRewardTest {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("megastompers-e2e-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Paths::SetDataDir(_dir);
        ASSERT_TRUE(SettingsStore::I().Open(_dir / "settings.db"));
        Util::PinClock(DateTime::FromLocal(2026, 3, 2, 10, 0, 0));
        Util::SetSeed(20260302);
        HudRewardTest::SetUp();
    }
    void TearDown() override {
        HudRewardTest::TearDown();
        Util::UnpinClock();
        SettingsStore::I().Close();
        fs::remove_all(_dir);
    }

    UIWindow* Shown(UIId id) const { return ui.GetShownUI(id); }
    GObject* Named(UIId id, const std::string& name) const {
        UIWindow* win = Shown(id);
        return win ? win->GetChildByName(name) : nullptr;
    }
    static bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 30) && !done(); ++i) Step();
        return done();
    }
    // Down in one frame, up in the next, at a screen point (pixels, y down).
    static void TapScreen(Vector2 at) {
        Input::InjectTouch(0, TouchPhase::Began, at);
        Step();
        Input::InjectTouch(0, TouchPhase::Ended, at);
        Step();
    }

    // The loading screen until its start button, then the login to the main screen.
    void LoadAndLogIn() {
        ui.ShowUI(UIId::Loading);
        Step(3);
        QEventMgr::I().dispatchEvent(GameEvent::LOAD_END);  // the loading sequence's last word
        ASSERT_TRUE(StepUntil(
            [&] {
                const GObject* start = Named(UIId::Loading, "btn_start");
                return start && start->onStage() && start->visible();
            },
            10))
            << "the start button never showed";
        Tap(Named(UIId::Loading, "btn_start"));
        ASSERT_TRUE(StepUntil([&] { return Shown(UIId::Main) != nullptr && MainUI::actionOver; }, 5));
        ASSERT_TRUE(ClientData::I().loginSuccess);
        Step(15);  // the show action
    }

    // A tap on the main screen's background, then taps on the left and right halves of the
    // screen until the run's reward opens; the monster must have turned both ways.
    void PlayARun() {
        Tap(Named(UIId::Main, "btn_bg"));
        ASSERT_TRUE(StepUntil([] { return BattleMgr::I().Status == BattleStatus::RUNNING; }, 3)) << "no run started";
        const float w = float(Screen::width()), h = float(Screen::height());
        std::set<int> directions;
        for (int tap = 0; tap < 300 && !Shown(UIId::ProgressReward); ++tap) {
            TapScreen({tap % 2 == 0 ? w * 0.25f : w * 0.75f, h * 0.5f});
            if (CityMap* map = BattleMgr::I().GetMap(); map && BattleMgr::I().IsRunning())
                directions.insert(map->GetMonster()->Direction());
            Step(10);
        }
        ASSERT_NE(Shown(UIId::ProgressReward), nullptr) << "the run never reached its reward";
        EXPECT_EQ(directions.size(), 2u) << "the taps did not steer both ways";
        Step(15);  // the pop-up's zoom
    }

    void BackOnTheMainScreen() {
        ASSERT_TRUE(StepUntil(
            [&] {
                return !ui.CheckUIOpen(UIId::ProgressReward) && BattleMgr::I().IsOutSide() && MainUI::actionOver &&
                       !MainUI::IsHide;
            },
            10));
        Step(10);
    }

    // The news pop-ups the main screen opens one at a time after a run (a city cleared, an egg
    // won), answered as a player would: go to the new city, collect the egg.
    void AnswerTheNews(std::set<UIId>& seen) {
        const std::pair<UIId, const char*> answers[] = {{UIId::NewCityTip, "btn_go"}, {UIId::NewMonsterTip, "receive"}};
        for (int quietFrames = 0; quietFrames < 45; Step()) {
            ++quietFrames;
            for (const auto& [id, button] : answers) {
                if (!Shown(id)) continue;
                seen.insert(id);
                Step(15);  // the pop-up's zoom
                Tap(Named(id, button));
                EXPECT_TRUE(StepUntil([&, id = id] { return !Shown(id); }, 2)) << UIIdName(id) << " stayed open";
                quietFrames = 0;
            }
        }
    }

    void PlayerJourney();
    // The parent shows only the child's error stream: the failures go there.
    static void ReportFailuresToParent() {
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result->total_part_count(); ++i) {
            const ::testing::TestPartResult& part = result->GetTestPartResult(i);
            if (part.failed())
                std::fprintf(stderr, "%s:%d: %s\n", part.file_name(), part.line_number(), part.message());
        }
    }

    fs::path _dir;
};

// The battle manager and the other game singletons live for the process and keep what earlier
// tests left (their listeners, the city they built), so the journey runs in a fresh process of
// its own.
TEST_F(EndToEnd, APlayerRunsTwiceUpgradesCollectsOfflineGoldAndFindsItAllAfterARestart) {
    if (!Resources::Exists(City::RES_EFFECT_EXPLODE)) GTEST_SKIP() << "no generated art";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PlayerJourney();
            ReportFailuresToParent();
            const bool failed = ::testing::Test::HasFailure();
            SettingsStore::I().Close();
            fs::remove_all(_dir);  // the child leaves without its tear-down
            std::exit(failed ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

void EndToEnd::PlayerJourney() {
    InstallRunParts();
    GameObject::Create("run")->AddComponent<RunFrameDriver>();
    ASSERT_NO_FATAL_FAILURE(LoadAndLogIn());
    const int64_t startGold = ClientData::I().Gold;

    // First run: the reward taken as it is.
    ASSERT_NO_FATAL_FAILURE(PlayARun());
    const int64_t runGold = ClientData::I().Gold;
    EXPECT_GT(runGold, startGold) << "smashing paid nothing";
    Tap(Named(UIId::ProgressReward, "btn_recive"));
    ASSERT_NO_FATAL_FAILURE(BackOnTheMainScreen());
    EXPECT_EQ(ClientData::I().Gold, runGold) << "the plain reward pays nothing more";
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 1);
    EXPECT_EQ(Count(GameEvent::GAME_RESET), 1);

    // Second run: the reward doubled by a video that plays to its end.
    ASSERT_NO_FATAL_FAILURE(PlayARun());
    const int64_t secondRunGold = ClientData::I().Gold;
    const auto* over = QEventCast<S2CBattleOverResponse>(_battleOver);
    ASSERT_NE(over, nullptr);
    ASSERT_GT(over->coin, 0);
    Tap(Named(UIId::ProgressReward, "btn_double_recive"));
    StepSeconds(VIDEO_SECONDS + 0.5f);
    ASSERT_NO_FATAL_FAILURE(BackOnTheMainScreen());
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 2);
    EXPECT_EQ(ClientData::I().Gold, secondRunGold + over->coin) << "the video pays the run's gold once more";

    // Two runs clear the first city: its pop-up leads on to the next one.
    std::set<UIId> news;
    AnswerTheNews(news);
    EXPECT_TRUE(news.contains(UIId::NewCityTip));
    EXPECT_EQ(ClientData::I().CurCityId, 2002);

    // An upgrade of the offline gold from the bottom panel.
    auto* bottom = dynamic_cast<GComponent*>(Named(UIId::Main, "bottom_node"));
    ASSERT_NE(bottom, nullptr);
    auto* tabs = bottom->GetChildAs<GList>("list_tab");
    ASSERT_NE(tabs, nullptr);
    Tap(tabs->GetChild("tab3"));
    const int offlineType = static_cast<int>(EvolutionType::Offline);
    const int levelBefore = ClientData::I().GetUpgradeLevel(offlineType);
    const int64_t goldBeforeUpgrade = ClientData::I().Gold;
    Tap(bottom->GetChild("btn_next"));
    Step(5);
    const int level = ClientData::I().GetUpgradeLevel(offlineType);
    EXPECT_EQ(level, levelBefore + 1);
    EXPECT_LT(ClientData::I().Gold, goldBeforeUpgrade);

    // Ten minutes away: the collect button counts up and collects through the server.
    Util::AdvanceClock(600);
    StepSeconds(GameCfg::OFFLINE_SPACE + 0.5f);
    auto* main = dynamic_cast<MainUI*>(Shown(UIId::Main));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->collectBtn(), nullptr);
    EXPECT_GE(main->collectBtn()->curValue(), 1);
    EXPECT_FALSE(main->collectBtn()->button()->grayed());
    const int64_t goldBeforeCollect = ClientData::I().Gold;
    const int64_t perPeriod = ClientData::I().GetOfflineAddition();
    ASSERT_GT(perPeriod, 0);
    const int offlineAnswers = Count(GameEvent::NetOfflineRep);  // the egg pop-up's button collects too
    Tap(main->collectBtn()->button());
    Step(5);
    EXPECT_EQ(Count(GameEvent::NetOfflineRep), offlineAnswers + 1);
    EXPECT_EQ(CountLines("普通领取"), 1);
    EXPECT_GE(ClientData::I().Gold - goldBeforeCollect, perPeriod * 60);
    EXPECT_EQ(ClientData::I().OfflineGold, 0);
    EXPECT_TRUE(main->GetChildByName("tip_touch")->visible()) << "the first collection explains itself";
    StepSeconds(3.5f);
    EXPECT_FALSE(main->GetChildByName("tip_touch")->visible()) << "the offline tip closes by itself";

    // A clock set back an hour pays nothing.
    Util::AdvanceClock(-3600);
    StepSeconds(GameCfg::OFFLINE_SPACE + 0.5f);
    const int64_t goldBeforeSetBack = ClientData::I().Gold;
    Tap(main->collectBtn()->button());
    Step(5);
    EXPECT_EQ(ClientData::I().Gold, goldBeforeSetBack);

    // A restart: the store read again from its file, and a fresh login.
    const int64_t goldAtQuit = ClientData::I().Gold;
    SettingsStore::I().Close();
    ASSERT_TRUE(SettingsStore::I().Open(_dir / "settings.db"));
    LocalData::I().Reset();
    ClientData::I().Reset();
    ui.HideUI(UIId::Main);
    Step(20);
    ASSERT_NO_FATAL_FAILURE(LoadAndLogIn());
    EXPECT_EQ(ClientData::I().Gold, goldAtQuit);
    EXPECT_EQ(ClientData::I().GetUpgradeLevel(offlineType), level);
}

}  // namespace
