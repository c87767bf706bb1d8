// The game's own start-up on the headless engine, from nothing: the main loop with the game's
// steps, as the app builds it. Nothing here creates the SDK or the update by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "client/ClientData.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/ads/DesktopAds.h"
#include "engine/native/DesktopNative.h"
#include "engine/tween/Tweens.h"
#include "net/LoopbackServer.h"
#include "res/ResUpdate.h"
#include "sdk/ADMgr.h"
#include "sdk/SDK.h"
#include "sdk/SDKEvent.h"
#include "server/LocalData.h"
#include "ui/GameSteps.h"
#include "ui/LoadingUI.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Puts the global services back to a known state around each test and lets the game's main loop
// build the rest. The log lines and event counts gathered here are what the tests read.
class FreshStart : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::I().Clear();
        Input::Reset();
        Time::Reset();
        Time::SetTimeScale(1);
        Screen::SetDrawableSize(750, 1334);
        // The process id keeps runs at the same time apart. The folder is removed first in case an
        // earlier process with the same id left one behind.
        _dir = fs::temp_directory_path() / ("megastompers-fresh-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Paths::SetDataDir(_dir);
        Paths::SetTablesDir(MEGA_SOURCE_DIR "/data");
        SettingsStore::I().Clear();
        LocalData::I().Reset();
        ClientData::I().Reset();
        Advertising::Use(std::make_unique<DesktopAds>());
        ADMgr::I().Reset();
        auto native = std::make_unique<DesktopNative>();
        // Counts the prompt and answers no, so the game goes on and a test can ask to quit more
        // than once.
        native->confirmExit = [this] {
            ++_exitPrompts;
            return false;
        };
        Native::Use(std::move(native));
        _log = QLog::AddOnLog([this](const std::string& line, QLogLevel) {
            // QLog can be called from worker threads, so the lines are guarded here and in
            // LineIndex.
            std::lock_guard guard(_logLock);
            _lines.push_back(line);
        });
        // The update test runs SetUp again on the same object, so the counts and lines of the case
        // before must go.
        _events.clear();
        _lines.clear();
        // The name is captured by value because the loop variable is gone when an event fires.
        // Passing this as the owner lets TearDown remove the three listeners with one call.
        for (const char* name : {GameEvent::LOAD_END, SDKEvent::OnAppPause, SDKEvent::OnAppResume})
            QEventMgr::I().addEvent(name, this, QEventCallback0([this, name] { ++_events[name]; }));
        // Full screens whose designs are still to come borrow a plain one, so back can walk them.
        for (UIId id : {UIId::Monster, UIId::Upgrade})
            UIManager::I().RegisterUI(id, UIType::Normal, "Common", "CommonTip", std::make_unique<UIWindow>());
    }
    // Callbacks that hold this fixture are taken out before it goes. The UI comes down from the
    // windows to the root and then the packages, and the data folder is deleted only after Paths
    // has let go of it.
    void TearDown() override {
        QLog::RemoveOnLog(_log);
        UIManager::I().Reset();
        GRoot::Destroy();
        UIPackage::RemoveAllPackages();
        UIPackage::ClearExtensions();
        QEventMgr::I().removeEvent(this);
        Tweens::KillAll();
        Routines::Clear();
        Scene::I().Clear();
        // Replaces the native layer whose exit callback captured this fixture and would otherwise
        // outlive it.
        Native::Use(std::make_unique<DesktopNative>());
        Paths::SetDataDir({});
        Paths::SetTablesDir({});
        fs::remove_all(_dir);
    }

    void StartGame() { GameObject::Create("MainLoop")->AddComponent<MainLoop>(GameSteps()); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) App::StepFrame(1.0 / 30);
    }
    // Frames until done, with real time between them for the loopback server's answers.
    static bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        // The limit is real time, not game time, because the server answers at its own pace. The
        // condition is asked once more after the loop, so a last step that fulfils it still
        // counts.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Waits for the end of loading, taps the start button and waits up to five seconds for the
    // main screen. Began and Ended are injected a frame apart, like a real tap.
    void StartAndLogIn() {
        StartGame();
        ASSERT_TRUE(StepUntil([this] { return _events[GameEvent::LOAD_END] > 0; }));
        auto* loading = dynamic_cast<LoadingUI*>(UIManager::I().GetShownUI(UIId::Loading));
        ASSERT_NE(loading, nullptr);
        // 40 frames at 1/30 make about 1.33 seconds of game time, a little more than the bar
        // needs.
        Step(40);  // the bar's second
        GObject* start = loading->contentPane()->GetChild("btn_start");
        // Touches are injected in screen coordinates, so the button's centre goes from its own
        // space to the root and from there to the screen.
        const Vector2 at = GObject::RootToScreen(start->LocalToGlobal({start->width() / 2, start->height() / 2}));
        Input::InjectTouch(0, TouchPhase::Began, at);
        Step();
        Input::InjectTouch(0, TouchPhase::Ended, at);
        ASSERT_TRUE(StepUntil([] { return UIManager::I().CheckUIOpen(UIId::Main); }, 5));
    }
    static void PressEscape() {
        Input::InjectKey(Key::Escape, true);
        Step();
        Input::InjectKey(Key::Escape, false);
        Step(12);
    }
    // Gives the index of the first line that contains the text. For no match it gives npos, the
    // largest size_t, which compares as later than a found line.
    size_t LineIndex(const std::string& part) {
        std::lock_guard guard(_logLock);
        for (size_t i = 0; i < _lines.size(); ++i)
            if (_lines[i].find(part) != std::string::npos) return i;
        return std::string::npos;
    }

    fs::path _dir;
    int _exitPrompts = 0;
    int _log = 0;
    std::mutex _logLock;
    std::vector<std::string> _lines;
    // Calls per event name; an event that has not fired reads as 0 because operator[] inserts a
    // zero.
    std::map<std::string, int> _events;
};

TEST_F(FreshStart, BackAsksToQuitOnTheMainScreenAndWalksBackThroughFullScreens) {
    StartAndLogIn();
    EXPECT_TRUE(SDK::HasInstance());
    PressEscape();  // the main screen's first frames
    EXPECT_EQ(_exitPrompts, 1);

    UIManager& ui = UIManager::I();
    // Main, Monster and Upgrade now lie on top of each other. The first back closes Upgrade and
    // shows Monster, the second closes Monster without a prompt, and the third finds the main
    // screen and raises the prompts from 1 to 2.
    ui.ShowUI(UIId::Monster);
    Step(2);
    ui.ShowUI(UIId::Upgrade);
    Step(12);
    PressEscape();
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Monster));
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Upgrade));
    PressEscape();
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Monster));
    EXPECT_EQ(_exitPrompts, 1);
    PressEscape();
    EXPECT_EQ(_exitPrompts, 2);
}

TEST_F(FreshStart, PauseAndFocusNoticesBecomeGameEvents) {
    StartAndLogIn();
    EXPECT_EQ(_events[SDKEvent::OnAppResume], 1);  // the start-up pair
    EXPECT_EQ(_events[SDKEvent::OnAppPause], 0);
    // Each notice gets two frames to come out as a game event. The resume count ends at 2 because
    // start-up has already sent one.
    App::NotifyBackground(true);
    Step(2);
    EXPECT_EQ(_events[SDKEvent::OnAppPause], 1);
    App::NotifyBackground(false);
    Step(2);
    EXPECT_EQ(_events[SDKEvent::OnAppResume], 2);
}

// The configured update runs after the tables, through the loading bar, and loading goes on
// whether it worked or not; a file that keeps failing is tried three times.
TEST_F(FreshStart, TheConfiguredUpdateRunsDuringLoadingAndLoadingGoesOnWhenItFails) {
    struct Case {
        const char* name;
        int listStatus;
        const char* filePath;  // where the list points the file
        bool placed;
        int fileHits;
    };
    // With a failing list the file is not requested at all, hence 0 hits. With a good list that
    // points to /gone.bin the server answers 404 each time, so the hits reach the attempt limit.
    const Case cases[] = {{"fetched", 200, "/a.bin", true, 1},
                          {"no list", 500, "/a.bin", false, 0},
                          {"missing file", 200, "/gone.bin", false, ResUpdate::MAX_ATTEMPTS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's own SetUp has already run, so each case first takes that state down and
        // builds a new one. The final TearDown then pairs with the last case's SetUp.
        TearDown();
        SetUp();
        std::mutex hitsLock;
        std::map<std::string, int> hits;
        std::string list;
        // The handler reads the list by reference, because the list can be written only once the
        // server's own address is known. The lock, map and list are declared before the server, so
        // they outlive it.
        LoopbackServer server([&](const HttpRequest& r) {
            std::lock_guard guard(hitsLock);
            ++hits[r.path];
            if (r.path == "/list.json") return HttpReply{c.listStatus, list};
            if (r.path == "/a.bin") return HttpReply{200, "alpha", "application/octet-stream"};
            return HttpReply{404, ""};
        });
        // The outer braces make one entry of four fields. Its size of 5 is the length of the text
        // the server sends for /a.bin.
        list = nlohmann::json::array({{{"name", "a.bin"},
                                       {"url", server.Url() + c.filePath},
                                       {"md5", "2c1743a391305fbf367df8e4f069f9f9"},
                                       {"size", 5}}})
                   .dump();
        // Set after SetUp, which clears the settings, and before the game starts and looks for it.
        QStorage::I().setString(ResUpdate::UPDATE_URL_KEY, server.Url() + "/list.json");

        StartGame();
        ASSERT_TRUE(StepUntil([this] { return _events[GameEvent::LOAD_END] > 0; }));
        EXPECT_EQ(Files::Exists(_dir / "a.bin"), c.placed);
        {
            std::lock_guard guard(hitsLock);
            EXPECT_EQ(hits["/list.json"], 1);
            EXPECT_EQ(hits[c.filePath], c.fileHits);
        }
        // The order of the log lines shows the order of the steps: the tables are ready before
        // loading reaches step 3, and so is the download when there is one.
        EXPECT_LT(LineIndex("DataCache.Init() use time"), LineIndex("load -------------- 3"));
        if (c.placed) {
            EXPECT_LT(LineIndex("download a.bin from"), LineIndex("load -------------- 3"));
            auto* loading = UIManager::I().GetShownUI(UIId::Loading);
            ASSERT_NE(loading, nullptr);
            // One file of one, so the counter reads 1/1. Only the start of the text is compared,
            // which leaves room for more after it.
            EXPECT_TRUE(loading->GetTextField("txt_loading")->text().starts_with("正在更新资源文件...（1/1）"));
        }
    }
}

}  // namespace
