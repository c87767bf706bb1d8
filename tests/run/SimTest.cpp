#include "core/Util.h"
#include "run/RunSimulator.h"
#include "server/CompReward.h"
#include "server/LocalData.h"
#include "server/LocalUser.h"
#include "table/DataCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Simulate(uint32_t seed, const std::string& policy, int runs,
                                  const std::string& reward = "collect") {
    DataCache::I().LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
    Util::SetSeed(seed);
    SimOptions options;
    options.city = 2001;
    options.runs = runs;
    options.policy = policy;
    options.reward = reward;
    options.freshStore = std::filesystem::temp_directory_path() / ("sim_test_" + std::to_string(::getpid()) + ".db");
    std::vector<std::string> lines;
    EXPECT_EQ(RunSimulator::Run(options, [&](const std::string& l) { lines.push_back(l); }), 0);
    return lines;
}

}  // namespace

TEST(SimTest, SameSeedSameRuns) {
    // The process's first runs build the pooled skeletons, whose first animation step comes a frame
    // after a reused one's; the command runs once per process, so compare warm runs.
    Simulate(11, "random", 1);
    const auto first = Simulate(11, "random", 3);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(Simulate(11, "random", 3), first);
    EXPECT_NE(Simulate(12, "random", 3), first);
}

TEST(SimTest, EachRunsRewardIsCollectedAsAPlayerWould) {
    ASSERT_EQ(Simulate(3, "none", 2).size(), 2u);
    LocalUser* user = LocalData::I().data();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->Extra().GetComp<CompReward>().lastReward.empty());
}

// Each video is watched to its end and pays the run's reward again; the second run's video has
// loaded during that run.
TEST(SimTest, TheDoublePolicyTakesEveryRunsGoldTwice) {
    Simulate(3, "none", 0);
    const std::int64_t startGold = LocalData::I().data()->Info().Gold;
    const auto lines = Simulate(3, "none", 2, "double");
    ASSERT_EQ(lines.size(), 2u);
    std::int64_t coins = 0;
    for (const std::string& line : lines) coins += nlohmann::json::parse(line)["coin"].get<std::int64_t>();
    ASSERT_GT(coins, 0);
    LocalUser* user = LocalData::I().data();
    EXPECT_EQ(user->Info().Gold, startGold + 2 * coins);
    EXPECT_TRUE(user->Extra().GetComp<CompReward>().lastReward.empty());
}

// Leaving the pictures out changes nothing a rule holds: with the same seed and taps, a run played
// as the window plays it and a run played unseen are the same run, step by step.
TEST(SimTest, ARunDrawnAndARunUnseenAreTheSameStepByStep) {
    auto hashes = [](bool drawing) {
        DataCache::I().LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
        Simulate(4, "random", 1);  // warm pools, as in SameSeedSameRuns
        Util::SetSeed(4);
        SimOptions options;
        options.city = 2001;
        options.runs = 3;
        options.policy = "random";
        options.drawing = drawing;
        options.freshStore =
            std::filesystem::temp_directory_path() / ("sim_hash_" + std::to_string(::getpid()) + ".db");
        SimTotals totals;
        totals.hashSteps = true;
        EXPECT_EQ(RunSimulator::Run(
                      options, [](const std::string&) {}, &totals),
                  0);
        return totals.stepHashes;
    };
    const std::vector<uint64_t> drawn = hashes(true);
    ASSERT_GT(drawn.size(), 100u);
    const std::vector<uint64_t> unseen = hashes(false);
    ASSERT_EQ(unseen.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(unseen[i], drawn[i]) << "first different at step " << i;
}
