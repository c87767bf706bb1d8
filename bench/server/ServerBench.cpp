// The local server's hot paths on a late-game record (every monster, 50 items, every city):
// one run settlement with its save, one login, and a mix of 10,000 requests.
#include "client/ClientData.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/Util.h"
#include "engine/SettingsStore.h"
#include "records/BattleResult.h"
#include "records/ServerTypes.h"
#include "server/CompBag.h"
#include "server/CompMessage.h"
#include "server/CompReward.h"
#include "server/LocalData.h"
#include "table/DataCache.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

void Request(ActionType type, const std::vector<std::string>& args) {
    LocalData::I().HandleAction(static_cast<int>(type), args);
    QEventMgr::I().Update();
}

// A listener, so that the answers are queued and delivered as in the game.
struct Sink {};
Sink sink;

void PrepareLateGameUser(bool onDisk) {
    static bool tablesLoaded = false;
    if (!tablesLoaded) {
        QLog::LOG_SWITCH = false;  // a request's log lines are not what is measured
        DataCache::I().LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
        QEventMgr::I().addEvent("NetBattleOverRep", &sink, QEventCallback0([] {}));
        tablesLoaded = true;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mega_server_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SettingsStore::I().Open(onDisk ? dir / "settings.db" : std::filesystem::path(":memory:"));
    Util::PinClock(*DateTime::Parse("2026-06-01T12:00:00"));
    Util::SetSeed(1);
    LocalData::I().Reset();
    Request(ActionType::Login, {"USER"});
    for (const char* gm :
         {"openAllMonster", "openAllCity", "openAllItem", "openAllEgg", "addGold 100000000", "addGem 100000"})
        Request(ActionType::GM, {gm});
    CompBag& bag = LocalData::I().getUser("").Extra().GetComp<CompBag>();
    for (int id = 9001; bag.items.size() < 50; ++id) bag.items.push_back({id, 3});
    LocalData::I().save();
}

std::string RunResult() {
    BattleResult result;
    result.city = 2001;
    result.coin = 850;
    result.distance = 4200;
    result.drops = {3001, 3004, 3012};
    result.damages.Set(2, 14);
    result.damages.Set(3, 31);
    result.damages.Set(7, 3);
    return RecordJson::Write(result).dump();
}

void BM_BattleOverWithSave(benchmark::State& state) {
    PrepareLateGameUser(state.range(0) != 0);
    const std::vector<std::string> args = {RunResult()};
    // The run rewards wait for the reward request; forgetting them keeps the record late-game sized.
    CompReward& reward = LocalData::I().getUser("").Extra().GetComp<CompReward>();
    for (auto _ : state) {
        Request(ActionType::BattleOver, args);
        reward.lastReward.clear();
    }
    state.SetLabel(state.range(0) ? "settings on disk" : "settings in memory");
    state.counters["record_bytes"] = static_cast<double>(LocalData::I().getUser("").toJson().size());
}
BENCHMARK(BM_BattleOverWithSave)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A client that never acknowledges its messages: 5,000 notices were made, the record keeps what
// the message component lets it keep.
void BM_BattleOverWithUnreadMessages(benchmark::State& state) {
    PrepareLateGameUser(true);
    LocalUserExtra& extra = LocalData::I().getUser("").Extra();
    for (int i = 0; i < 5000; ++i) extra.PushUserMessage(PropertyType::Gold, DataChangeReason::GAME, 0, 10, 1000 + i);
    LocalData::I().save();
    const std::vector<std::string> args = {RunResult()};
    CompReward& reward = extra.GetComp<CompReward>();
    for (auto _ : state) {
        Request(ActionType::BattleOver, args);
        reward.lastReward.clear();
    }
    state.counters["messages_kept"] = static_cast<double>(extra.GetComp<CompMessage>().msgs.size());
    state.counters["record_bytes"] = static_cast<double>(LocalData::I().getUser("").toJson().size());
}
BENCHMARK(BM_BattleOverWithUnreadMessages)->Unit(benchmark::kMicrosecond);

void BM_LoginLateGame(benchmark::State& state) {
    PrepareLateGameUser(true);
    for (auto _ : state) {
        LocalData::I().Reset();  // read the record back from the store every time
        Request(ActionType::Login, {"USER"});
    }
}
BENCHMARK(BM_LoginLateGame)->Unit(benchmark::kMicrosecond);

void BM_TenThousandMixedRequests(benchmark::State& state) {
    PrepareLateGameUser(true);
    const std::string run = RunResult();
    const std::vector<std::pair<ActionType, std::vector<std::string>>> mix = {
        {ActionType::BattleStart, {"2001"}},    {ActionType::BattleOver, {run}},
        {ActionType::RecieveReward, {"1", ""}}, {ActionType::CheckGift, {}},
        {ActionType::Evolution, {"1", "True"}}, {ActionType::GetOfflineGold, {"False"}},
        {ActionType::ComposeItem, {"3004"}},    {ActionType::Buy, {"3"}},
        {ActionType::ChangeCity, {"2002"}},     {ActionType::ChangeCity, {"2001"}},
    };
    // The client acknowledges the messages as the main screen shows them, so they do not pile up.
    ClientData& client = ClientData::I();
    std::int64_t acknowledged = 0;
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) {
            const auto& [type, args] = mix[static_cast<size_t>(i) % mix.size()];
            Request(type, args);
            Util::AdvanceClock(1);
            for (const DataMsgInfo* msg; (msg = client.GetMsgInfo()) != nullptr; ++acknowledged)
                client.ReadMsg(msg->id);
        }
    state.counters["acknowledged"] = static_cast<double>(acknowledged) / static_cast<double>(state.iterations());
    state.counters["record_bytes"] = static_cast<double>(LocalData::I().getUser("").toJson().size());
}
BENCHMARK(BM_TenThousandMixedRequests)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
