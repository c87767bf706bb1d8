// Loading every design table, as the loading sequence does at start-up (goal: under 50 ms).
#include "table/DataCache.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_LoadAllShippedTables(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::path(MEGA_SOURCE_DIR) / "data";
    for (auto _ : state) {
        DataCache cache;
        cache.LoadAllNow(dir);
        benchmark::DoNotOptimize(cache.GetTable<TableUpgrade>().data());
    }
}
BENCHMARK(BM_LoadAllShippedTables)->Unit(benchmark::kMillisecond);

// The stage rules look up a city's building rows at every city change.
void BM_BuildingRowsOfOneCity(benchmark::State& state) {
    DataCache cache;
    cache.LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
    const int city = cache.GetTable<TableMap>().back().id;
    for (auto _ : state) {
        auto rows = cache.GetTableDataList<TableBuild>([city](const TableBuild& b) { return b.cityid == city; });
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BuildingRowsOfOneCity);

}  // namespace
