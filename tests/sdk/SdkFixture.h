#pragma once
// A fresh data folder and settings store, recording stand-ins for analytics and the native side,
// a desktop advert service, and a frame loop the test steps itself.
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "core/Util.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Routine.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/ads/DesktopAds.h"
#include "engine/analytics/Analytics.h"
#include "engine/native/Native.h"
#include "engine/net/WebRequest.h"
#include "sdk/ADMgr.h"
#include "sdk/BackendConfig.h"
#include "sdk/Policy.h"
#include "sdk/QNetHttp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

struct RecordingAnalytics : IAnalytics {
    struct Event {
        std::string name;
        AnalyticsParams params;
    };
    std::vector<Event>* events;
    explicit RecordingAnalytics(std::vector<Event>* sink) : events(sink) {}
    void SetCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name, const AnalyticsParams& params) override {
        events->push_back({name, params});
    }
    void LogLogin() override { events->push_back({"login", {}}); }
    void CheckDependencies(std::function<void(bool, const std::string&)> done) override { done(true, "Available"); }
    void SetDebugLogLevel() override {}
};

struct NativeCalls {
    std::vector<std::string> opened;  // "url" or "pkg|url"
    std::vector<std::string> shared;
    int exitPrompts = 0;
};

struct FakeNative : INative {
    NativeCalls* calls;
    explicit FakeNative(NativeCalls* sink) : calls(sink) {}
    std::string GetCountry() override { return "DE"; }
    std::string GetSystemModel() override { return "Model X"; }
    std::string GetDeviceBrand() override { return "Brand"; }
    std::string GetOsName() override { return "Linux 6"; }
    std::string GetCpuArchitecture() override { return "x86_64"; }
    std::string GetCpuName() override { return "cpu"; }
    std::string GetGpuName() override { return "gpu"; }
    std::string GetPlatformSdkVersion() override { return "2.26"; }
    std::string GetDevicePixels() override { return "540x960"; }
    std::string GetFirstResolution() override { return ""; }
    int GetSystemMemoryMb() override { return 4096; }
    std::string GetNetworkKind() override { return "wifi"; }
    std::string GetInstallId() override { return INSTALL_ID; }
    bool OpenUrl(const std::string& url) override {
        calls->opened.push_back(url);
        return true;
    }
    bool OpenApplication(const std::string& pkg, const std::string& url) override {
        calls->opened.push_back(pkg + "|" + url);
        return true;
    }
    void Share(const std::string& text) override { calls->shared.push_back(text); }
    void ShowExitPrompt() override { ++calls->exitPrompts; }

    static constexpr const char* INSTALL_ID = "0b5e3c7a-1f2d-4e8a-9c3b-5d6e7f8a9b0c";
};

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir =
            std::filesystem::temp_directory_path() / ("mega_sdk_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Paths::SetDataDir(_dir);
        SettingsStore::I().Open(_dir / "settings.db");
        Time::Reset();
        Input::Reset();
        Routines::Clear();
        Util::PinClock(DateTime::FromLocal(2026, 1, 1, 10, 0, 0));
        Util::SetSeed(7);
        Analytics::Use(std::make_unique<RecordingAnalytics>(&events));
        Native::Use(std::make_unique<FakeNative>(&native));
        auto desktopAds = std::make_unique<DesktopAds>();
        ads = desktopAds.get();
        Advertising::Use(std::move(desktopAds));
        Advertising::I().Init();
        Policy::I().Reset();
        ADMgr::I().Reset();
        QNetHttp::I().openLog = false;
        QNetHttp::I().limits = {2000, 2000, size_t(1) << 20};
        QEventMgr::I().Update();  // nothing left over from the previous test
        _logId = QLog::AddOnLog([this](const std::string& line, QLogLevel) {
            std::lock_guard lock(_logMutex);
            logs.push_back(line);
        });
    }

    void TearDown() override {
        QLog::RemoveOnLog(_logId);
        Routines::Clear();
        Policy::I().Reset();
        QEventMgr::I().Update();
        SettingsStore::I().Close();
        Util::UnpinClock();
        WebRequest::AbortAll();  // no download may still write into the folder
        std::filesystem::remove_all(_dir);
    }

    // Points the backend settings at a test server.
    void Configure(const std::string& host, const std::string& gameId = "g1") {
        QStorage::I().setString(BackendConfig::HOST_KEY, host);
        QStorage::I().setString(BackendConfig::GAME_ID_KEY, gameId);
    }

    // One frame of dt seconds of real time; the game clock moves with it.
    void Frame(double dt = 1.0 / 30) {
        Util::AdvanceClock(dt);
        Time::BeginFrame(dt);
        Input::BeginFrame();
        QEventMgr::I().Update();
        Advertising::I().Update(float(dt));  // what the SDK behaviour does in the game's loop
        Routines::Step();
    }

    // Steps frames for `seconds` of game time without waiting for anything real.
    void Advance(double seconds, double dt = 0.5) {
        for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
    }

    // Steps short frames until pred holds, giving the network real time; false after maxSeconds,
    // which is generous: a loaded machine (parallel tests, sanitizers) can starve the loopback.
    template <class Pred>
    bool RunUntil(Pred pred, double maxSeconds = 20) {
        const auto start = std::chrono::steady_clock::now();
        while (!pred()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(maxSeconds)) return false;
            Frame(0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frame(0.001);  // deliver what the last step dispatched
        return true;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
    bool Logged(const std::string& part) {
        std::lock_guard lock(_logMutex);
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path _dir;
    std::vector<RecordingAnalytics::Event> events;
    NativeCalls native;
    DesktopAds* ads = nullptr;
    std::vector<std::string> logs;
    std::mutex _logMutex;
    int _logId = 0;
};

// Counts the deliveries of one game event and keeps the last payload.
struct EventCounter {
    explicit EventCounter(const std::string& type) : _type(type) {
        QEventMgr::I().addEvent(type, this, QEventCallback1([this](const QEventArgPtr& arg) {
                                    ++count;
                                    last = arg;
                                }));
    }
    ~EventCounter() { QEventMgr::I().removeEvent(_type, this); }
    int count = 0;
    QEventArgPtr last;

private:
    std::string _type;
};
