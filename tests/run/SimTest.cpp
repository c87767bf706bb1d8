#include "core/Util.h"
#include "run/RunSimulator.h"
#include "table/DataCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Simulate(uint32_t seed, const std::string& policy, int runs)
{
    DataCache::I().LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
    Util::SetSeed(seed);
    SimOptions options;
    options.city = 2001;
    options.runs = runs;
    options.policy = policy;
    options.freshStore = std::filesystem::temp_directory_path() / ("sim_test_" + std::to_string(::getpid()) + ".db");
    std::vector<std::string> lines;
    EXPECT_EQ(RunSimulator::Run(options, [&](const std::string& l) { lines.push_back(l); }), 0);
    return lines;
}

}  // namespace

TEST(SimTest, SameSeedSameRuns)
{
    // The process's first runs build the pooled skeletons, whose first animation step comes a frame
    // after a reused one's; the command runs once per process, so compare warm runs.
    Simulate(11, "random", 1);
    const auto first = Simulate(11, "random", 3);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(Simulate(11, "random", 3), first);
    EXPECT_NE(Simulate(12, "random", 3), first);
}
