// The desktop stand-ins for the advert service, analytics and the native side.
#include "engine/SettingsStore.h"
#include "engine/ads/DesktopAds.h"
#include "engine/analytics/Analytics.h"
#include "engine/native/DesktopNative.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

namespace fs = std::filesystem;

// The settings are, in order, a switch, videoAvailable, fillRate, the countdown length and the
// seconds until a load. Readiness is not random here: a fill rate of 0.5 gives exactly every
// second load, starting with a miss, so the expected lists can be fixed.
TEST(DesktopAds, FillRateAndAvailabilityDecideWhetherAVideoIsReady) {
    struct Case {
        DesktopAdSettings settings;
        std::vector<bool> ready;  // after each load
    } cases[] = {
        {{true, true, 1.0f, 1, 1}, {true, true, true, true}},
        {{true, true, 0.5f, 1, 1}, {false, true, false, true}},
        {{true, true, 0.0f, 1, 1}, {false, false, false, false}},
        {{true, false, 1.0f, 1, 1}, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        DesktopAds ads(c.settings);
        ads.Init();
        std::vector<bool> ready;
        for (int i = 0; i < 4; ++i) {
            const bool r = ads.IsRewardedVideoAvailable();
            ready.push_back(r);
            // A ready video is used up and closed, so the next pass judges a new load and not the
            // one already held.
            if (r) {
                ads.ShowRewardedVideo(4, nullptr);
                ads.CloseVideo();
            }
            // Slightly more than the one-second load time in the settings, so float rounding
            // cannot leave the load just short of done.
            ads.Update(1.01f);  // the next load
        }
        EXPECT_EQ(ready, c.ready) << c.settings.fillRate << " " << c.settings.videoAvailable;
    }
}

// Here the countdown lasts 3 seconds and a load takes 1. The listener is set before Init so that
// no moment can be missed.
TEST(DesktopAds, CountdownOverlayCompletesOnceAndReportsMoments) {
    std::vector<AdMoment> moments;
    DesktopAds ads({true, true, 1.0f, 3.0f, 1.0f});
    ads.SetMomentListener([&](AdMoment m) { moments.push_back(m); });
    ads.Init();
    std::vector<bool> results;
    ads.ShowRewardedVideo(0, [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(ads.overlay().visible);
    EXPECT_EQ(ads.overlay().SecondsLeft(), 3);
    ads.Update(1.2f);
    // 3 - 1.2 leaves 1.8 seconds, and the overlay rounds up to 2.
    EXPECT_EQ(ads.overlay().SecondsLeft(), 2);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "one video at a time";
    // 1.2 + 2.0 passes the 3-second mark, so this update ends the video and hides the overlay.
    ads.Update(2.0f);
    EXPECT_FALSE(ads.overlay().visible);
    // Closing after the end, and more time passing, must not call the callback again; a second
    // call would show as a second entry in results.
    ads.CloseVideo();
    ads.Update(5.0f);
    EXPECT_EQ(results, std::vector<bool>{true});
    // The load made by Init adds no moment, so the one VideoLoaded comes from the reload after the
    // show.
    EXPECT_EQ(moments, (std::vector<AdMoment>{AdMoment::VideoStarted, AdMoment::VideoLoaded}));

    // A show with nothing ready still ends, unwatched.
    DesktopAds empty({true, false});
    empty.Init();
    empty.ShowRewardedVideo(0, [&](bool ok) { results.push_back(ok); });
    // The callback has already run when ShowRewardedVideo returns, with no Update in between. The
    // list still holds the true of the first service, so the new false is its second entry.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST(FileAnalytics, WritesOneJsonLinePerEventInParameterOrder) {
    const fs::path file = fs::temp_directory_path() / ("mega_analytics_" + std::to_string(::getpid()) + ".jsonl");
    // The line count below holds only for a file that starts out empty.
    fs::remove(file);
    FileAnalytics analytics(file);
    analytics.LogEvent("dropped", {});  // collection is off until enabled
    analytics.SetCollectionEnabled(true);
    analytics.LogLogin();
    // The byte 0xff is not valid UTF-8, which nlohmann's dump refuses by default by throwing. The
    // event must still produce a line that parses.
    analytics.LogEvent("ad_v_ui_hide", {{"Time", "1.50"}, {"Position", "增加钻石"}, {"Result", "bad\xff"}});
    // The file is read while analytics is still alive, so each line has to reach the file by the
    // time its log call returns.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"login","params":{}})");
    // ordered_json keeps the order of the text. Plain json sorts its keys and would put Position
    // before Time, hiding the order being checked.
    const auto second = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(second["event"], "ad_v_ui_hide");
    EXPECT_EQ(second["params"].begin().key(), "Time");
    EXPECT_EQ(second["params"]["Position"], "增加钻石");
    fs::remove(file);
}

TEST(DesktopNative, InstallIdIsRandomStoredAndStable) {
    const fs::path dir = fs::temp_directory_path() / ("mega_native_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The id is kept in the settings store, so the store must be open before GetInstallId is first
    // called.
    SettingsStore::I().Open(dir / "settings.db");
    DesktopNative native;
    const std::string id = native.GetInstallId();
    // This is the form of a version 4 UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(native.GetInstallId(), id);
    EXPECT_EQ(SettingsStore::I().GetText(DesktopNative::INSTALL_ID_KEY), id);
    EXPECT_NE(DesktopNative::NewInstallId(), DesktopNative::NewInstallId());
    // The database is closed before its folder is removed.
    SettingsStore::I().Close();
    fs::remove_all(dir);
}

TEST(DesktopNative, CountryComesFromTheLocaleName) {
    struct Case {
        const char* locale;
        const char* country;
    } cases[] = {{"en_US.UTF-8", "US"}, {"de_DE", "DE"}, {"zh_cn.gb2312", "CN"}, {"C", ""},
                 {"POSIX", ""},         {"en", ""},      {"sr_RS@latin", "RS"},  {"xx_ABC", ""}};
    // The country is the two letters after the underscore, put in upper case and cut off before a
    // '.' or '@': "zh_cn.gb2312" gives CN. No underscore, or three letters as in "xx_ABC", gives
    // an empty text.
    for (const auto& c : cases) EXPECT_EQ(DesktopNative::CountryFromLocaleName(c.locale), c.country) << c.locale;
}

TEST(DesktopNative, OpensOnlyWebAddressesAndSharesThroughTheClipboard) {
    DesktopNative native;
    std::vector<std::string> opened, copied, tips;
    // The hooks replace the real browser, clipboard, tip and exit dialog, so the test sees what
    // would have been done without touching the desktop.
    native.openUrl = [&](const std::string& u) {
        opened.push_back(u);
        return true;
    };
    native.copyToClipboard = [&](const std::string& t) {
        copied.push_back(t);
        return true;
    };
    native.showTip = [&](const std::string& t) { tips.push_back(t); };
    int quits = 0;
    native.confirmExit = [] { return true; };
    native.quit = [&] { ++quits; };

    EXPECT_TRUE(native.OpenUrl("https://a.example/x"));
    // The package name plays no part on the desktop: only the address reaches openUrl.
    EXPECT_TRUE(native.OpenApplication("com.a.b", "http://a.example/y"));
    EXPECT_FALSE(native.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(native.OpenUrl("mailto:x@y"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/x", "http://a.example/y"}));

    native.Share("https://store.example/app");
    EXPECT_EQ(copied, std::vector<std::string>{"https://store.example/app"});
    EXPECT_EQ(tips, std::vector<std::string>{DesktopNative::SHARE_TIP});

    native.ShowExitPrompt();
    native.confirmExit = [] { return false; };
    // The second prompt is declined, so quits stays at the 1 from the first.
    native.ShowExitPrompt();
    EXPECT_EQ(quits, 1);
}
