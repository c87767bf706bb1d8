// Enciphering a login parameter text, and one heartbeat round trip against the loopback backend.
#include "../../tests/sdk/TestBackend.h"

#include "core/QEventMgr.h"
#include "core/QStorage.h"
#include "engine/Paths.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/analytics/Analytics.h"
#include "sdk/BackendConfig.h"
#include "sdk/QNetHttp.h"
#include "sdk/RecordEvent.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

// Times the encryption of one fixed text, and a heartbeat from its sending to its logged outcome.
// The end of a heartbeat is seen through analytics: a counting sink notes the success or failure
// event, and the benchmark steps the engine by hand until that count changes.
static void BM_EncipherLoginParams(benchmark::State& state) {
    const std::string text = "appId=1002&deviceId=0b5e3c7a-1f2d-4e8a-9c3b-5d6e7f8a9b0c&country=US&mod=ThinkPad X1";
    for (auto _ : state) benchmark::DoNotOptimize(Des::Encrypt(text, Des::DEFAULT_DES_KEY));
}
BENCHMARK(BM_EncipherLoginParams);

namespace {
struct CountingAnalytics : IAnalytics {
    int* answers;
    explicit CountingAnalytics(int* a) : answers(a) {}
    void SetCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name, const AnalyticsParams&) override {
        // A failed heartbeat counts too, so the waiting loop ends on either outcome.
        if (name == RecordEvent::OnlineSucc || name == RecordEvent::OnlineFailed) ++*answers;
    }
    void LogLogin() override {}
    void CheckDependencies(std::function<void(bool, const std::string&)>) override {}
    void SetDebugLogLevel() override {}
};
}  // namespace

static void BM_HeartbeatRoundTrip(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("mega_sdk_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Paths::SetDataDir(dir);
    SettingsStore::I().Open(dir / "settings.db");
    TestBackend backend;
    QStorage::I().setString(BackendConfig::HOST_KEY, backend.Url());
    int answers = 0;
    Analytics::Use(std::make_unique<CountingAnalytics>(&answers));
    for (auto _ : state) {
        // Read before the send, so an outcome logged during SendHeart itself still ends the wait:
        // from 4, the loop stops at 5.
        const int before = answers;
        QNetHttp::I().SendHeart(60);
        while (answers == before) {
            // No main loop runs here, so each pass moves time, queued events and routines on
            // itself, then yields to let other threads work.
            Time::BeginFrame(0.001);
            QEventMgr::I().Update();
            Routines::Step();
            std::this_thread::yield();
        }
    }
    SettingsStore::I().Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeartbeatRoundTrip)->Unit(benchmark::kMicrosecond);
