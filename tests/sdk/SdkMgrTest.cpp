/*
 * Drives the SDK layer from the outside and reads the effects from the fixture's recorders:
 * analytics events in events, native calls in native, and game events through EventCounter. Game
 * events are delivered when a frame is stepped, so a test calls Frame between an action and its
 * check. SDK and SdkMgr are singletons that outlive a single test, so tests set the state they
 * depend on first and put shared values back afterwards.
 */
#include "SdkFixture.h"

#include "engine/App.h"
#include "sdk/DeviceMgr.h"
#include "sdk/RecordEvent.h"
#include "sdk/SDK.h"
#include "sdk/SDKEvent.h"
#include "sdk/SdkMgr.h"
#include "sdk/VideoPosition.h"
#include "table/GameCfg.h"

using SdkMgrTest = SdkTest;

TEST_F(SdkMgrTest, VideoLoadResultCarriesPositionTimeAndResult) {
    SdkMgr::I().LogRequsetVideo(VideoPosition::AddDiamond);
    // The result call takes no position: it reuses the one stored by the request before it, so the
    // request has to come first.
    SdkMgr::I().LoadVideoResult(1.5f, false);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "ad_v_ui_show");
    EXPECT_EQ(events[0].params, (AnalyticsParams{{"Position", "增加钻石"}}));
    EXPECT_EQ(events[1].name, "ad_v_ui_hide");
    EXPECT_EQ(events[1].params, (AnalyticsParams{{"Position", "增加钻石"}, {"Time", "1.50"}, {"Result", "failed"}}));
}

TEST_F(SdkMgrTest, InitSdkLogsTheLoginEventAndEndsAfterTwoFrames) {
    const RoutineHandle h = Routines::Start(SdkMgr::I().InitSdk());
    Frame();
    EXPECT_EQ(EventNames(), std::vector<std::string>{"login"});
    Frame();
    // The login is logged in the first frame already; the further frames let the routine run to
    // its end.
    Frame();
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SdkMgrTest, PauseAndFocusNoticesBecomeOnePauseAndOneResume) {
    EventCounter pause(SDKEvent::OnAppPause);
    EventCounter resume(SDKEvent::OnAppResume);
    SDK& sdk = SDK::I();  // its start-up pair counts as the launch
    Frame();
    // The SDK may have been created by an earlier test, so its flags and the resume count are put
    // into the state of a fresh launch.
    sdk.isPause = sdk.isFocus = false;
    resume.count = 0;

    // The expected numbers are running totals: each step raises exactly one of the two by one.
    struct Step {
        bool background;
        int pauses, resumes;
    } steps[] = {{false, 0, 1}, {true, 1, 1}, {false, 1, 2}, {true, 2, 2}};
    bool first = true;
    for (const auto& s : steps) {
        if (first) {  // the launch: the platform's pause notice, then the focus notice
            // Both notices describe the same launch, so together they may produce only one resume.
            sdk.OnApplicationPause(false);
            sdk.OnApplicationFocus(true);
            first = false;
        } else {
            App::NotifyBackground(s.background);
        }
        Frame();
        EXPECT_EQ(pause.count, s.pauses);
        EXPECT_EQ(resume.count, s.resumes);
    }
    // The SDK lives on after this test, so the app is left in the foreground.
    App::NotifyBackground(false);
    Frame();
}

TEST_F(SdkMgrTest, BackKeyAsksToQuitAndTellsTheGame) {
    EventCounter back(SDKEvent::OnTouchBack);
    SDK::I();
    Input::InjectKey(Key::Escape, true);
    Frame();
    // Frame does not run scene behaviours, so Update is called by hand, while the key press still
    // counts as new for this frame.
    SDK::I().Update();  // the scene's behaviour update of this frame
    Input::InjectKey(Key::Escape, false);
    // Delivers the back event, and shows that releasing the key asks no second time.
    Frame();
    EXPECT_EQ(native.exitPrompts, 1);
    EXPECT_EQ(back.count, 1);
}

TEST_F(SdkMgrTest, EmptyGameIdStopsTheLogin) {
    SDK::I().InitSDK("");
    EXPECT_TRUE(Logged("游戏ID为空！！！！！"));
    EXPECT_EQ(Count(RecordEvent::LoginRequest), 0);
}

TEST_F(SdkMgrTest, DeviceInfoAnswers) {
    using T = DeviceMgr::PhoneTag;
    struct Case {
        T tag;
        std::string answer;
    } cases[] = {
        {T::APK_VERSION, "1.0.8"},
        {T::GAME_VERSION, ""},
        {T::CPU_ABI, "x86_64"},
        {T::MODEL, "Model X"},
        {T::MOBILEID, "Brand"},
        {T::RESOLUTION, "540x960"},
        {T::RAM, ""},
        {T::ROM, "4096"},
        {T::NET, "wifi"},
        {T::UID, FakeNative::INSTALL_ID},
        {T::COUNTRY, "DE"},
        {T(15), ""},
        {T(-1), ""},
    };
    // Tags outside the known range, here 15 and -1, give an empty text instead of failing.
    for (const auto& c : cases) EXPECT_EQ(DeviceMgr::GetDeviceInfo(c.tag), c.answer) << int(c.tag);
}

TEST_F(SdkMgrTest, OnlyHttpsAddressesAndPackageNamesAreOpened) {
    DeviceMgr::OpenURL("https://example.com/page");
    DeviceMgr::OpenURL("http://example.com/page");
    DeviceMgr::OpenURL("intent://scan#Intent;end");
    DeviceMgr::OpenURL("https://exa mple.com");
    DeviceMgr::MakeScore("https://store.example/app");
    DeviceMgr::OpenApplication("com.maker.game", "https://store.example/game");
    DeviceMgr::OpenApplication("com.maker.game;rm -rf", "https://store.example/game");
    DeviceMgr::OpenApplication("game", "https://store.example/game");
    DeviceMgr::OpenApplication("com.maker.game", "file:///etc/passwd");
    // Only https passes here, so the plain http address is missing from the list. An application
    // needs both a valid package name and a valid address, and MakeScore opens its address the
    // same way.
    EXPECT_EQ(native.opened, (std::vector<std::string>{"https://example.com/page", "https://store.example/app",
                                                       "com.maker.game|https://store.example/game"}));

    struct Pkg {
        const char* name;
        bool ok;
    } pkgs[] = {{"com.a", true},   {"com.a_b.C9", true}, {"a", false},      {"com..a", false},
                {".com.a", false}, {"com.a.", false},    {"com.9a", false}, {"", false}};
    // A name needs at least two parts joined by single dots, each starting with a letter: "com.9a"
    // fails on the digit and "a" for lack of a second part.
    for (const auto& p : pkgs) EXPECT_EQ(DeviceMgr::IsPackageName(p.name), p.ok) << p.name;
}

TEST_F(SdkMgrTest, ShareUsesTheStoreAddressWhenSet) {
    GameCfg::GP_URL = "";
    SdkMgr::I().shareApp();
    // An address of another scheme counts as none, so neither this call nor the empty one before
    // it shares anything.
    GameCfg::GP_URL = "javascript:alert(1)";
    SdkMgr::I().shareApp();
    GameCfg::GP_URL = "https://store.example/app";
    SdkMgr::I().shareApp();
    // GP_URL is static and would otherwise carry over into later tests.
    GameCfg::GP_URL = "";
    EXPECT_EQ(native.shared, std::vector<std::string>{"https://store.example/app"});
}
