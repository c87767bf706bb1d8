// The run's hot paths: one battle step while the monster smashes through the city, one stage
// generation, and whole simulated runs against real time.
#include "core/Util.h"
#include "effects/RunPartsSetup.h"
#include "engine/App.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "run/RunSimulator.h"
#include "run/city/BuildingFactory.h"
#include "run/city/Stage.h"
#include "run/city/StageRule.h"
#include "table/DataCache.h"
#include "table/TableMap.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

constexpr int kCity = 2005;  // a mid-game city: more building kinds, obstacles and traps

// The shipped tables, and the whole run: skills, weather, bomb and effects.
void LoadShippedTables() {
    DataCache::I().LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
    InstallRunParts();
}

std::filesystem::path ScratchStore() {
    return std::filesystem::temp_directory_path() / ("run_bench_" + std::to_string(::getpid()) + ".db");
}

SimOptions Options(int runs, const char* policy) {
    SimOptions o;
    o.city = kCity;
    o.runs = runs;
    o.policy = policy;
    o.lateUser = true;
    o.freshStore = ScratchStore();
    return o;
}

using Clock = std::chrono::steady_clock;

// Every frame of whole runs, timed one by one: the frames of a run are not alike (stage
// generation, sweeps across two stages, a late user's top speed), so the median and the 99th
// percentile tell more than a mean.
void BM_RunStep(benchmark::State& state) {
    LoadShippedTables();
    SimTotals totals;
    totals.timeSteps = true;
    for (auto _ : state) {
        Util::SetSeed(5);
        RunSimulator::Run(
            Options(5, "gold"), [](const std::string&) {}, &totals);
    }
    auto& t = totals.stepMicros;
    std::sort(t.begin(), t.end());
    state.counters["steps"] = static_cast<double>(t.size());
    state.counters["median_us"] = t.empty() ? 0 : t[t.size() / 2];
    state.counters["p99_us"] = t.empty() ? 0 : t[t.size() * 99 / 100];
    state.counters["max_us"] = t.empty() ? 0 : t.back();
}

void BM_StageGeneration(benchmark::State& state) {
    LoadShippedTables();
    const TableMap* city = DataCache::I().GetById<TableMap>(kCity);
    BuildingFactory::I().SetCityPath(city->scenepath + "/");
    StageRule rule;
    rule.Change(city);
    rule.ResetData();
    Stage below, stage;
    Util::SetSeed(9);
    below.CreateBuildingData(0, rule, nullptr);
    int id = 1;
    for (auto _ : state) {
        stage.CreateBuildingData(id++, rule, &below);
        benchmark::DoNotOptimize(stage._builds.size());
    }
}

void BM_HundredRuns(benchmark::State& state) {
    LoadShippedTables();
    SimTotals totals;
    double wall = 0;
    for (auto _ : state) {
        Util::SetSeed(21);
        const auto t0 = Clock::now();
        RunSimulator::Run(
            Options(100, "gold"), [](const std::string&) {}, &totals);
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["runs_per_s"] = totals.runs / wall;
    state.counters["play_per_wall"] = totals.playSeconds / wall;
}

}  // namespace

BENCHMARK(BM_RunStep)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StageGeneration)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredRuns)->Unit(benchmark::kMillisecond)->Iterations(2);
