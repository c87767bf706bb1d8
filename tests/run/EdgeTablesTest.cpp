// Runs on design tables whose every amount sits at the edge of its range: the loader clamps a huge
// or negative number into its field's range, and no sum or product of table values overflows on
// the way through generation, the run and its reward (the sanitizer build turns an overflow into a
// failure here).
#include "core/QLog.h"
#include "core/Util.h"
#include "run/RunSimulator.h"
#include "table/DataCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kShipped = std::filesystem::path(MEGA_SOURCE_DIR) / "data";

// The amounts of each table: counts, weights, prices, times, distances, footprints and bonuses
// (not the time a building takes off the run, which would end every run at its first building).
const std::map<std::string, std::vector<std::string>> kAmounts = {
    {"TableBuild", {"icon", "coin", "area", "gap"}},
    {"TableEgg", {"time"}},
    {"TableGene", {"value", "effect"}},
    {"TableGift", {"num", "height"}},
    {"TableLottery", {"weight"}},
    {"TableMap", {"distance", "reduce", "offline"}},
    {"TableMonster", {"size", "order"}},
    {"TableShop", {"price"}},
    {"TableUpgrade", {"value", "cost"}},
};

const std::vector<std::string> kFootprints = {"area", "gap", "size"};

// A copy of the shipped tables with every amount (and every material count) set to `value`;
// footprints and spacings too, or kept so that buildings are still placed and broken.
std::filesystem::path EdgeTables(double value, bool footprints, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& file : std::filesystem::directory_iterator(kShipped)) {
        if (file.path().extension() != ".json") continue;
        const std::string table = file.path().stem().string();
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(file.path()));
        for (auto& row : doc["list"]) {
            if (auto it = kAmounts.find(table); it != kAmounts.end())
                for (const std::string& field : it->second) {
                    if (!footprints && std::find(kFootprints.begin(), kFootprints.end(), field) != kFootprints.end())
                        continue;
                    nlohmann::json& v = row[field];
                    if (v.is_array())
                        for (auto& e : v) e = value;
                    else v = value;
                }
            if (table == "TableItem")
                for (const char* m : {"material1", "material2", "material3", "material4"})
                    if (row[m].size() == 2) row[m][1] = value;
        }
        std::ofstream(dir / file.path().filename()) << doc.dump();
    }
    return dir;
}

std::vector<nlohmann::json> Simulate(const std::filesystem::path& tables, int city, const std::string& policy,
                                     bool late) {
    QLog::LOG_SWITCH = false;  // thousands of table errors
    DataCache::I().LoadAllNow(tables);
    QLog::LOG_SWITCH = true;
    Util::SetSeed(5);
    SimOptions options;
    options.city = city;
    options.runs = 2;
    options.policy = policy;
    options.lateUser = late;
    options.freshStore = tables / "store.db";
    std::vector<nlohmann::json> runs;
    EXPECT_EQ(RunSimulator::Run(options, [&](const std::string& l) { runs.push_back(nlohmann::json::parse(l)); }), 0);
    return runs;
}

TEST(EdgeTables, HugeAndNegativeAmountsPlayWholeRuns) {
    for (const auto& [value, footprints] : {std::pair{1e300, true}, std::pair{1e300, false}, std::pair{-1e300, true}}) {
        SCOPED_TRACE(testing::Message() << value << (footprints ? " with footprints" : ""));
        const auto tables = EdgeTables(value, footprints, "mega_edge_tables");
        for (const auto& [city, policy, late] : {std::tuple{2001, "gold", false}, std::tuple{2008, "random", true}}) {
            const auto runs = Simulate(tables, city, policy, late);
            EXPECT_FALSE(DataCache::I().Errors().empty()) << "every amount out of its range is reported";
            ASSERT_EQ(runs.size(), 2u);
            for (const auto& run : runs) {
                EXPECT_GE(run["coin"].get<int64_t>(), 0) << run.dump();
                EXPECT_GE(run["distance"].get<int64_t>(), 0) << run.dump();
            }
        }
        std::filesystem::remove_all(tables);
    }
}

}  // namespace
