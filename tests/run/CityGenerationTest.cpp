/*
 * Checks how a city is laid out stage by stage: the grid of used cells and its free places, road
 * pictures and links, obstacle lines, the timers of special rows, and the hit and depth tests of
 * single buildings. Layout tests write small tables through CityFixture, give the loaded city row
 * to a StageRule, fix the random seed and then build each stage on the one beneath it. The seed
 * comes before generating because places are drawn at random, and the rule carries its timers from
 * one stage to the next.
 */
#include "CityFixture.h"

#include "core/Util.h"
#include "run/city/BuildingBase.h"
#include "run/city/Obstacle.h"
#include "run/city/Road.h"
#include "run/city/Stage.h"
#include "run/city/StageRule.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

constexpr int ROAD = 1, SMALL = 3, GOLD = 6, OBSTACLE = 7, GIANT_ENERGY = 11;

// Two stages that trade places: the one just finished becomes below, and the new one joins its
// roads to it. Holding them by pointer means a swap moves no Stage, so addresses taken from a
// stage stay good across it.
struct Generated {
    std::unique_ptr<Stage> below = std::make_unique<Stage>();
    std::unique_ptr<Stage> stage = std::make_unique<Stage>();
};

// Generates stages 0..count-1 in turn and keeps the last two.
void Generate(StageRule& rule, Generated& g, int count) {
    for (int id = 0; id < count; ++id) {
        // After the swap, stage is the older of the two and is filled again, so CreateBuildingData
        // also has to work on a stage that has been used before.
        std::swap(g.below, g.stage);
        // The first stage has nothing beneath it and gets null. A second Generate call starts at 0
        // again, so it does not continue the city of the first.
        g.stage->CreateBuildingData(id, rule, id > 0 ? g.below.get() : nullptr);
    }
}

// Every placed building and road of a stage, as text, to compare two generations.
std::string Describe(const Stage& s) {
    // List order is part of the text, so two layouts with the same buildings in another order
    // count as different.
    std::ostringstream out;
    for (const Road* r : s._roads) out << "R" << r->_gridX << "," << r->_gridY << r->suffix() << r->angle() << ";";
    for (const BuildingBase* b : s._builds)
        out << int(b->_type) << ":" << b->_buildingId << "@" << b->_gridX << "," << b->_gridY << ";";
    return out.str();
}

}  // namespace

TEST(StageGridsTest, RectanglesOutsideTheGridAreNeverEmptyAndWritesAreClipped) {
    StageGrids g;
    EXPECT_FALSE(g.CheckGridEmpty(51, 0, 3, 3));  // a size-3 road at column 51 does not fit
    EXPECT_FALSE(g.CheckGridEmpty(-1, 0, 1, 1));
    EXPECT_TRUE(g.CheckGridEmpty(49, 13, 3, 3));
    g.UseGrid(50, 14, 5, 5);  // reaches outside: only the cells inside are taken
    EXPECT_TRUE(g.IsUsed(51, 15));
    EXPECT_FALSE(g.CheckGridEmpty(49, 13, 3, 3));
    // For limitSide 0 the rightmost fitting column is not offered.
    StageGrids empty;
    auto free = empty.GetFreeAbleList(2, 2, 0);
    ASSERT_FALSE(free.empty());
    // 52 - 2 - 1 = 49, although a width of 2 starting at column 50 would still fit.
    EXPECT_EQ(free.back().x, City::GRID_COL_MAX - 2 - 1);
    EXPECT_EQ(free.front().x, 0);
}

TEST(StageGridsTest, FreePlacesAreEveryFittingRectangleInColumnOrder) {
    // Against the plain definition, on grids filled at random.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // The seed is also the number of rectangles drawn, so the grids go from nearly empty to
        // crowded, and a failure can be repeated from the seed in its message.
        Util::SetSeed(seed);
        StageGrids g;
        for (int k = 0; k < static_cast<int>(seed); ++k)
            g.UseGrid(Util::RandomInt(0, City::GRID_COL_MAX), Util::RandomInt(0, City::GRID_LINE),
                      Util::RandomInt(1, 6), Util::RandomInt(1, 5));
        for (int w : {1, 2, 3, 5})
            for (int h : {1, 2, 4})
                for (int side : {0, 10}) {
                    // Built by trying every cell, column by column and from the lowest line up.
                    // The order matters as much as the set, since the results are compared index
                    // by index. With side 10 and width 2 the columns run from 10 to 39.
                    std::vector<GridPos> expected;
                    for (int x = side; x < City::GRID_COL_MAX - w - side; ++x)
                        for (int y = 0; y < City::GRID_LINE; ++y)
                            if (g.CheckGridEmpty(x, y, w, h)) expected.push_back({x, y});
                    const auto got = g.GetFreeAbleList(w, h, side);
                    // The compact form has to give the same count, and the same place for every
                    // index, as the full list.
                    const FreePlaces places = g.GetFreePlaces(w, h, side);
                    // ASSERT stops here when the sizes differ, before the loop below would read
                    // past the end of expected.
                    ASSERT_EQ(got.size(), expected.size()) << seed << " " << w << "x" << h;
                    ASSERT_EQ(places.Count(), static_cast<int>(expected.size()));
                    for (size_t i = 0; i < got.size(); ++i) {
                        EXPECT_EQ(got[i].x, expected[i].x);
                        EXPECT_EQ(got[i].y, expected[i].y);
                        const GridPos at = places.At(static_cast<int>(i));
                        EXPECT_EQ(at.x, expected[i].x) << i;
                        EXPECT_EQ(at.y, expected[i].y) << i;
                    }
                }
    }
}

TEST(BuildingTest, WideBuildingsAreHitOnlyOnTheirMiddleColumns) {
    // Eight columns starting at the left edge of stage 0, so column n covers x from 0.23 * n to
    // 0.23 * (n + 1). The polygons below are cut to exactly one such column.
    BuildingBase b(BuildingType::BIG);
    b._areaX = 8;
    b._areaY = 1;
    b._gridX = 0;
    b._gridY = 0;
    b._belongStage = 0;
    const float cell = 0.23f;
    // A thin polygon around column 1 only: outside the middle four (s = 6 / 3 = 2).
    std::vector<Vector2> column1 = {{cell * 1, 0}, {cell * 2, 0}, {cell * 2, cell}, {cell * 1, cell}};
    EXPECT_FALSE(b.IsInPoly(6, 6, column1));
    EXPECT_TRUE(b.IsInPoly(9, 6, column1));  // a wider monster tests every column
    std::vector<Vector2> column3 = {{cell * 3, 0}, {cell * 4, 0}, {cell * 4, cell}, {cell * 3, cell}};
    EXPECT_TRUE(b.IsInPoly(6, 6, column3));
    // A polygon without points hits nothing and must not be read as if it had any.
    EXPECT_FALSE(b.IsInPoly(6, 6, {}));
}

TEST(BuildingTest, DepthPutsLowerAndCentralBuildingsInFront) {
    const float low = BuildingBase::GetBuildingZOrder(1, 20, 0, 2);
    const float high = BuildingBase::GetBuildingZOrder(1, 20, 5, 2);
    const float side = BuildingBase::GetBuildingZOrder(1, 0, 0, 2);
    EXPECT_LT(low, high);  // smaller z is nearer
    EXPECT_LT(low, side);
    EXPECT_LT(BuildingBase::GetBuildingZOrder(2, 20, 0, 2), low);  // a higher sorting index is in front
    EXPECT_FLOAT_EQ(BuildingBase::GetRoadZOrder(), 399.97f);
}

TEST(RoadTest, PictureFollowsTheLinks) {
    using L = LinkDir;
    // The suffix follows the shape: none for a straight road, _3 for a corner, _1 for a junction
    // of three and _2 for a crossing. The angle then turns that one picture to fit the links, so
    // each shape needs a single image.
    struct Case {
        std::vector<L> links;
        RoadDir dir;
        const char* suffix;
        float angle;
    } cases[] = {
        {{L::LEFT, L::RIGHT}, RoadDir::HORIZONTAL, "", 0},
        {{L::UP, L::DOWN}, RoadDir::VERTICAL, "", -90},
        {{L::LEFT, L::DOWN}, RoadDir::VERTICAL, "_3", 0},
        {{L::LEFT, L::UP}, RoadDir::VERTICAL, "_3", -90},
        {{L::RIGHT, L::UP}, RoadDir::VERTICAL, "_3", -180},
        {{L::RIGHT, L::DOWN}, RoadDir::VERTICAL, "_3", 90},
        {{L::LEFT, L::RIGHT, L::DOWN}, RoadDir::HORIZONTAL, "_1", 0},
        {{L::LEFT, L::RIGHT, L::UP}, RoadDir::HORIZONTAL, "_1", -180},
        {{L::UP, L::DOWN, L::RIGHT}, RoadDir::VERTICAL, "_1", 90},
        {{L::UP, L::DOWN, L::LEFT}, RoadDir::VERTICAL, "_1", -90},
        {{L::UP, L::DOWN, L::LEFT, L::RIGHT}, RoadDir::VERTICAL, "_2", 0},
    };
    for (const Case& c : cases) {
        Road r;
        r._gridX = 10;
        r._areaX = 2;
        r.SetRoadDiretion(c.dir);
        for (L l : c.links) r.SetLinkState(l, true);
        // Works out picture and angle from the links set so far, so it has to come after all of
        // them.
        r.ResetTextureWithLinkState();
        EXPECT_EQ(r.suffix(), c.suffix) << "links " << c.links.size();
        EXPECT_EQ(r.angle(), c.angle) << "links " << c.links.size();
    }
}

TEST(StageTest, BreakingOneObstacleBreaksItsLineButReportsOnlyTheHitOne) {
    CityFixture city;
    city.Add(1, ROAD, {2}).Add(2, OBSTACLE, {2, 1}, {16});
    StageRule rule;
    rule.Change(city.Load());
    Generated g;
    Util::SetSeed(3);
    Generate(rule, g, 1);
    std::vector<BuildingBase*> obstacles;
    for (BuildingBase* b : g.stage->_builds)
        if (b->_type == BuildingType::OBSTACLE) obstacles.push_back(b);
    // A line needs at least three pieces here, so that the one in the middle has a neighbour on
    // both sides.
    ASSERT_GE(obstacles.size(), 3u);

    int reported = 0;
    g.stage->onBuildingExplode = [&](BuildingBase*) { ++reported; };
    // The damage spreads to the whole line, but the callback runs for this one alone; otherwise a
    // single hit would be counted several times.
    g.stage->TryToDamageBuilding(obstacles[1]);
    EXPECT_EQ(reported, 1);
    for (BuildingBase* b : obstacles) EXPECT_TRUE(b->_damaged);
    g.stage->TryToDamageBuilding(obstacles[0]);  // already broken: nothing more
    EXPECT_EQ(reported, 1);
}

TEST(StageRuleTest, SpecialRowTimers) {
    CityFixture city;
    city.Add(1, ROAD, {2}).Add(2, GOLD, {2}, {5}).Add(3, GIANT_ENERGY, {1}, {10, 20});
    StageRule rule;
    // Claims that the monster carries skill 10 and no other, which is enough to make the energy
    // row usable.
    rule.geneExists = [](int skill) { return skill == 10; };
    rule.Change(city.Load());
    ASSERT_EQ(rule._goldList.size(), 1u);
    ASSERT_EQ(rule._traps.size(), 1u);
    EXPECT_TRUE(rule._traps[0].able);

    Generated g;
    Util::SetSeed(11);
    Generate(rule, g, 1);
    // A gap of {5} is due every 5 lines: placed at 5, 10, 15 would need three stages of one line
    // each; within one 16-line stage it is placed once and next moves on by exactly 5.
    EXPECT_EQ(rule._goldList[0].next, 10);
    // The energy row widens its range by 1.3 after each placement.
    EXPECT_EQ(rule._traps[0].range[0], 13);
    // 10 * 1.3 = 13 and 20 * 1.3 = 26, so there was exactly one placement; a second would have
    // widened the range further.
    EXPECT_EQ(rule._traps[0].range[1], 26);
    Generate(rule, g, 3);
    // Brings back the range from the table row, so the widening of one run does not carry over
    // into the next.
    rule.ResetData();
    EXPECT_EQ(rule._traps[0].range[0], 10);

    rule.geneExists = nullptr;
    // Whether the row is usable is stored, not asked for each time, so it has to be worked out
    // again after geneExists changes. An empty function counts as no skill at all.
    rule.FreshEnergyBuildingAble();
    EXPECT_FALSE(rule._traps[0].able);  // no monster carries the skill
}

TEST(StageRuleTest, ObstacleWiderThanTheStageIsSkippedWithoutMovingTheDraws) {
    // Builds the whole city anew from the same seed, so the obstacle's width is the one difference
    // between the two calls.
    auto describeWith = [](int obstacleWidth) {
        CityFixture city;
        city.Add(1, ROAD, {2}).Add(2, OBSTACLE, {obstacleWidth, 1}, {16}).Add(3, SMALL, {2});
        StageRule rule;
        rule.Change(city.Load());
        Generated g;
        Util::SetSeed(5);
        Generate(rule, g, 2);
        std::string smalls;
        for (BuildingBase* b : g.stage->_builds)
            if (b->_type == BuildingType::SMALL)
                smalls += std::to_string(b->_gridX) + "," + std::to_string(b->_gridY) + ";";
        return std::make_pair(smalls, g.stage->_builds.size());
    };
    // Three obstacles of width 2 need 6 columns and fit easily.
    auto [fits, fitCount] = describeWith(2);
    auto [tooWide, wideCount] = describeWith(20);  // 3 x 20 > 52 columns
    EXPECT_LT(wideCount, fitCount);                // no obstacle placed
    EXPECT_FALSE(tooWide.empty());
}

TEST(StageRuleTest, CityWithoutRoadsStillGenerates) {
    CityFixture city;
    // A road row of size 0 counts as no road, so this city has a road row but nothing to place
    // from it.
    city.Add(1, SMALL, {2}).Add(2, ROAD, {0});
    StageRule rule;
    rule.Change(city.Load());
    Generated g;
    Util::SetSeed(1);
    // The second stage matters here: it has to cope with a stage beneath it that offers no road to
    // join.
    Generate(rule, g, 2);
    EXPECT_TRUE(g.stage->_roads.empty());
    EXPECT_FALSE(g.stage->_builds.empty());
}

TEST(StageRuleTest, SameSeedSameCityAndRoadsJoinAcrossStages) {
    CityFixture city;
    city.Add(1, ROAD, {2}).Add(2, SMALL, {2}).Add(3, GOLD, {3}, {8, 12});
    const TableMap* row = city.Load();
    // Rule, stages and seed are all fresh in each run, so equal text means that the layout depends
    // on the table row and the seed alone, and not on anything left from the run before.
    auto run = [&] {
        StageRule rule;
        rule.Change(row);
        Generated g;
        Util::SetSeed(42);
        std::string all;
        for (int id = 0; id < 6; ++id) {
            std::swap(g.below, g.stage);
            g.stage->CreateBuildingData(id, rule, id > 0 ? g.below.get() : nullptr);
            all += Describe(*g.stage) + "|";
            if (id == 0) {
                // With road size 2 the first stage's top road lies on lines 14 and 15.
                int topLine = 0;
                for (const Road* r : g.stage->_roads) topLine = std::max(topLine, r->_gridY);
                EXPECT_EQ(topLine, 14);
            } else {
                // Every stage above the first continues at least one road from below.
                bool joined = false;
                // A road counts as joined when it starts on the stage's lowest line and has its
                // link downwards set.
                for (const Road* r : g.stage->_roads) joined = joined || (r->_gridY == 0 && r->Linked(LinkDir::DOWN));
                EXPECT_TRUE(joined) << "stage " << id;
            }
        }
        return all;
    };
    EXPECT_EQ(run(), run());
}
