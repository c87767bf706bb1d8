#include "core/Util.h"
#include "effects/RunPartsSetup.h"
#include "run/RunSimulator.h"
#include "server/CompReward.h"
#include "server/LocalData.h"
#include "server/LocalUser.h"
#include "table/DataCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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

// The first runs of the process build their pooled pieces, the later ones reuse them: the same
// seed still gives the same runs.
TEST(SimTest, SameSeedSameRuns) {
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

namespace {
// The state after every running frame of three seeded runs in a city (the first starts perfectly).
std::vector<uint64_t> StepHashes(int city, bool drawing) {
    DataCache::I().LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
    Util::SetSeed(4);
    SimOptions options;
    options.city = city;
    options.runs = 3;
    options.policy = "random";
    options.lateUser = true;
    options.drawing = drawing;
    options.freshStore = std::filesystem::temp_directory_path() / ("sim_hash_" + std::to_string(::getpid()) + ".db");
    SimTotals totals;
    totals.hashSteps = true;
    EXPECT_EQ(RunSimulator::Run(
                  options, [](const std::string&) {}, &totals),
              0);
    return totals.stepHashes;
}

void ExpectSameSteps(const std::vector<uint64_t>& expected, const std::vector<uint64_t>& actual) {
    for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "first different at step " << i;
    EXPECT_EQ(actual.size(), expected.size());
}
}  // namespace

// Leaving the pictures out changes nothing a rule holds: with the same seed and taps, a run played
// as the window plays it and a run played unseen are the same run, step by step.
TEST(SimTest, ARunDrawnAndARunUnseenAreTheSameStepByStep) {
    const std::vector<uint64_t> drawn = StepHashes(2001, true);
    ASSERT_GT(drawn.size(), 100u);
    ExpectSameSteps(drawn, StepHashes(2001, false));
}

// What the process played before does not reach a run: played first, with every effect and pose
// made on first use, and again for a new record after runs in other cities, whose pieces it then
// reuses, a seeded run is the same step by step. The skills, the weather, the bomb and the effects'
// pools take part, as they do in the game.
TEST(SimTest, ARunIsTheSameFirstInTheProcessAndAfterOtherRuns) {
    InstallRunParts();
    const std::vector<uint64_t> first = StepHashes(2005, false);
    ASSERT_GT(first.size(), 100u);
    StepHashes(2001, true);
    StepHashes(2008, false);
    ExpectSameSteps(first, StepHashes(2005, false));
}
