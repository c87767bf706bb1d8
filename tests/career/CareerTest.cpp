/*
 * Plays whole careers on copies of the shipped tables and checks the summary and the HTML report
 * made from them. Tables() copies the data into a scratch folder and patches rows, PlayCareer()
 * loads that folder, plays and condenses the careers into one JSON summary, and the tests read
 * that JSON. The upgrade choice and the search for the longest stall are checked without playing,
 * on hand-made values. DataCache is shared by the whole process, so each career loads its own
 * tables before it plays.
 */
#include "career/CareerPlayer.h"
#include "career/CareerReport.h"
#include "career/CareerSummary.h"
#include "career/UpgradePolicy.h"
#include "effects/RunPartsSetup.h"
#include "table/DataCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using TableChange = std::function<void(nlohmann::json& rows)>;

// Returns an empty folder, deleting what an earlier call with the same name left there. The
// process id keeps test programs running side by side apart. Table folders and the "store" folder
// of PlayCareer have the same parent, so a table set must not be named "store".
fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("career_test_" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The shipped tables with some rows changed: `changes` maps a table's name to a change of its rows.
fs::path Tables(const std::string& name, const std::map<std::string, TableChange>& changes) {
    const fs::path dir = Scratch(name);
    fs::copy(fs::path(MEGA_SOURCE_DIR) / "data", dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Each change edits the rows under "list" in place and the whole file is written again. The
    // temporary output stream closes at the end of its statement, so the new text is on disk
    // before a caller loads it.
    for (const auto& [table, change] : changes) {
        const fs::path file = dir / (table + ".json");
        nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
        change(j["list"]);
        std::ofstream(file, std::ios::trunc) << j.dump();
    }
    return dir;
}

// Every city done by a run or two: a whole career in a few seconds.
void ShortCities(nlohmann::json& rows) {
    for (auto& city : rows) {
        city["distance"] = 120;
        city["reduce"] = 0;
    }
}

// Loads the tables, plays the careers and returns their summary. The folder's last name goes along
// as the label, which is how "before" and "after" reach the report's headings. The JSON type keeps
// its keys in insertion order, so two summaries can be compared as text.
nlohmann::ordered_json PlayCareer(const fs::path& tables, uint32_t seed, int players = 2) {
    DataCache::I().LoadAllNow(tables);
    InstallRunParts();
    CareerSettings settings;
    settings.seed = seed;
    settings.players = players;
    settings.maxRuns = 200;
    // The store is emptied for each call, so a second career does not begin with what the first
    // one saved.
    settings.scratch = Scratch("store");
    std::vector<PlayerCareer> careers;
    EXPECT_TRUE(CareerPlayer::PlayAll(settings, careers));
    return CareerSummary::Build(careers, settings, tables.filename().string());
}

}  // namespace

TEST(UpgradePolicyTest, ChoosesAmongTheAffordableOffers) {
    // Gain per cost decides for Value: 40/500 is 0.08, 10/200 is 0.05, and 12/200 and 300/5000 are
    // both 0.06. With 10000 gold type 1 wins; with 400 only types 2 and 3 can be paid, and 3 wins.
    // Cheapest finds 2 and 3 tied at 200 and takes 2, the earlier one, although 3 gains more.
    const std::vector<UpgradeOffer> offers = {
        {1, 3, 500, 40},  // strength: the best gold per cost
        {2, 3, 200, 10},  // speed: the cheapest
        {3, 2, 200, 12},  // gold: as cheap, more gain
        {4, 9, 5000, 300},
    };
    struct Case {
        UpgradePolicy::Kind kind;
        std::int64_t gold;
        int type;  // 0: nothing
    };
    for (const Case& c : std::vector<Case>{{UpgradePolicy::Kind::Cheapest, 10000, 2},
                                           {UpgradePolicy::Kind::Cheapest, 199, 0},
                                           {UpgradePolicy::Kind::Value, 10000, 1},
                                           {UpgradePolicy::Kind::Value, 400, 3},  // the best it can pay
                                           {UpgradePolicy::Kind::Value, 100, 0}}) {
        const auto chosen = UpgradePolicy(c.kind).Choose(offers, c.gold);
        // No choice is turned into 0, which is free for this because the offers' types start at 1.
        EXPECT_EQ(chosen ? chosen->type : 0, c.type) << UpgradePolicy::Name(c.kind) << " with " << c.gold << " gold";
    }
}

TEST(CareerTest, ASmallCareerClearsEveryCityAndTheSameSeedGivesTheSameSummary) {
    const fs::path tables = Tables("short", {{"TableMap", ShortCities}});
    const nlohmann::ordered_json summary = PlayCareer(tables, 5);

    EXPECT_EQ(summary["players"], 2);
    EXPECT_EQ(summary["finished"], 2);
    ASSERT_EQ(summary["cities"].size(), 11u);
    for (const auto& city : summary["cities"]) {
        EXPECT_EQ(city["cleared"], 2) << city["city"];
        EXPECT_GE(city["runs"]["min"].get<double>(), 1) << city["city"];
        EXPECT_GT(city["minutes"]["median"].get<double>(), 0) << city["city"];
    }
    // The gold of early runs buys the first levels, each recorded at the run after which it came.
    ASSERT_FALSE(summary["upgrades"].empty());
    const auto& firstLevel = summary["upgrades"][0]["levels"][0];
    EXPECT_EQ(firstLevel["level"], 1);
    EXPECT_GE(firstLevel["run"]["min"].get<double>(), 1);
    const auto& runs = summary["runs"];
    // The list has one row for each run number up to the longest career, not one per player and
    // run.
    ASSERT_EQ(runs.size(), static_cast<size_t>(summary["career"]["runs"]["max"].get<double>()));
    EXPECT_GT(runs[0]["earned"]["median"].get<double>(), 0);
    double spent = 0;
    // Summed over the career, since the test does not fix in which run the first purchase falls.
    for (const auto& r : runs) spent += r["spent"]["median"].get<double>();
    EXPECT_GT(spent, 0);

    // The second career runs in the same process, so equal text also shows that nothing carried
    // over from the first. Seed 6 then shows that the seed really reaches the play.
    EXPECT_EQ(PlayCareer(tables, 5).dump(), summary.dump());
    EXPECT_NE(PlayCareer(tables, 6).dump(), summary.dump());
}

TEST(CareerTest, RunsWithNothingAffordableAreAStall) {
    const fs::path tables = Tables("dear", {{"TableMap", ShortCities}, {"TableUpgrade", [](nlohmann::json& rows) {
                                                                            for (auto& r : rows)
                                                                                r["cost"] = 1'000'000'000;
                                                                        }}});
    const nlohmann::ordered_json summary = PlayCareer(tables, 3, 1);
    EXPECT_TRUE(summary["upgrades"].empty());
    const auto& player = summary["byPlayer"][0];
    // Every run of the career, from the first, left an upgrade to buy and none affordable.
    EXPECT_EQ(summary["stall"]["runs"], player["runs"]);
    // Runs are counted from 1, so a stall from 1 over all of the player's runs covers the whole
    // career.
    EXPECT_EQ(summary["stall"]["from"], 1);
    EXPECT_EQ(summary["stall"]["city"], 2001);
    EXPECT_EQ(summary["stall"]["player"], 1);
}

TEST(CareerTest, TheLongestStallIsTheFirstOfTheLongest) {
    PlayerCareer career;
    // Stalls lie at runs 2-3, 5-6 and 8, so two of them tie at length 2.
    for (bool stalled : {false, true, true, false, true, true, false, true})
        career.runs.push_back({2001, 0, 10, 0, 0, stalled, 100});
    // Index 4 is run 5, inside the second stall. Its different city shows in the result if the
    // later stall is picked.
    career.runs[4].city = 2002;
    const Stall stall = Stall::Longest(career);
    EXPECT_EQ(stall.runs, 2);
    EXPECT_EQ(stall.from, 2);
    EXPECT_EQ(stall.city, 2001);
}

TEST(CareerTest, ComparedTablesShowTheirDifferenceInOneReport) {
    const fs::path before = Tables("before", {{"TableMap", ShortCities}});
    // The short cities are applied first and then one distance is overwritten, so the two table
    // sets differ in that single value.
    const fs::path after = Tables("after", {{"TableMap", [](nlohmann::json& rows) {
                                                 ShortCities(rows);
                                                 rows[0]["distance"] = 2000;  // the first city is now a long climb
                                             }}});
    // Both use seed 2, so the tables are the only input that differs. The two initializers run one
    // after the other, so each career finishes before the next one loads its tables.
    const nlohmann::ordered_json a = PlayCareer(before, 2), b = PlayCareer(after, 2);
    EXPECT_LT(a["cities"][0]["runs"]["median"].get<double>(), b["cities"][0]["runs"]["median"].get<double>());

    const std::string html = CareerReport::Html({a, b});
    EXPECT_NE(html.find("A: before"), std::string::npos);
    EXPECT_NE(html.find("B: after"), std::string::npos);
    // With no script, source or link in it, the page can be opened on its own and loads nothing
    // from elsewhere.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("href="), std::string::npos);
    size_t charts = 0;
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 3u);
    EXPECT_NE(html.find("<th>level 1</th>"), std::string::npos);  // the runs at which upgrades were bought
}
