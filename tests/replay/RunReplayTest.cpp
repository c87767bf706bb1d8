#include "core/Util.h"
#include "effects/RunPartsSetup.h"
#include "replay/RunPlayer.h"
#include "replay/RunRecorder.h"
#include "replay/RunReplay.h"
#include "run/RunSimulator.h"
#include "table/DataCache.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "replay_test_XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

void LoadShippedTables() {
    DataCache::I().LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
    InstallRunParts();
}

std::vector<std::string> Simulate(const std::filesystem::path& store, int city, int runs, uint32_t seed) {
    Util::SetSeed(seed);
    SimOptions options;
    options.city = city;
    options.runs = runs;
    options.policy = "gold";
    options.lateUser = true;
    options.freshStore = store;
    std::vector<std::string> lines;
    EXPECT_EQ(RunSimulator::Run(options, [&](const std::string& l) { lines.push_back(l); }), 0);
    return lines;
}

std::vector<std::filesystem::path> ReplayFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

nlohmann::json WithoutRunNumber(const std::string& line) {
    nlohmann::json j = nlohmann::json::parse(line);
    j.erase("run");
    return j;
}

}  // namespace

// Runs recorded as the simulator plays them through several cities: each replay prints the line
// the run printed, and the line its file holds. A city's first run here starts perfectly, and its
// replay comes after the effect of that start has been shown, pooled, in this process; the later
// runs are laid out again as the reward screens close, as most of a player's runs are.
TEST(RunReplayTest, RecordedRunsReplayTheirResultsExactly) {
    LoadShippedTables();
    ScratchDir dir;
    for (int city : {2001, 2005, 2011}) {
        SCOPED_TRACE(city);
        const std::filesystem::path folder = dir.path() / std::to_string(city);
        std::vector<std::string> played;
        {
            RunRecorder recorder(folder);
            played = Simulate(dir.path() / "sim.db", city, 3, uint32_t(city));
        }
        const auto files = ReplayFiles(folder);
        ASSERT_EQ(played.size(), 3u);
        ASSERT_EQ(files.size(), played.size());
        for (size_t i = 0; i < files.size(); ++i) {
            std::string error;
            const auto replay = RunReplay::Read(files[i], error);
            ASSERT_TRUE(replay) << error;
            EXPECT_EQ(WithoutRunNumber(replay->result), WithoutRunNumber(played[i]));
            EXPECT_EQ(replay->layoutAfterRun, i > 0);
            const ReplayOutcome outcome = PlayRunReplay(*replay, dir.path() / "replay.db");
            EXPECT_EQ(outcome.code, 0);
            EXPECT_EQ(outcome.line, replay->result);
        }
    }
}

// Only the newest runs stay, numbered on from the last file whatever else the folder holds.
TEST(RunReplayTest, TheRecorderKeepsTheNewestRuns) {
    LoadShippedTables();
    ScratchDir dir;
    const std::filesystem::path folder = dir.path() / "replays";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "kept";
    {
        RunRecorder recorder(folder, 2);
        Simulate(dir.path() / "sim.db", 2001, 3, 5);
        EXPECT_EQ(recorder.lastFile().filename(), "run-000003.txt");
    }
    std::vector<std::string> names;
    for (const auto& file : ReplayFiles(folder)) names.push_back(file.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "run-000002.txt", "run-000003.txt"}));
}
