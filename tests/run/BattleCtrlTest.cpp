/*
 * Checks the numbers behind one run of the monster: speed and time from the upgrades, time lost
 * through penalties, and the rating of the starting angle. A run begins with Start, which fixes
 * the limits and ratios, and then advances by City::DELTA_TIME with every Process call, first
 * through the dash and then through the normal run. City and Services hold process-wide state, so
 * a test that changes it affects those after it.
 */
#include "run/BattleCtrl.h"

#include "core/Services.h"
#include "run/City.h"
#include "run/RunAudio.h"
#include "table/TableBuild.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The default angle of 40 gets the lowest rating, whose ratio is 1, so it leaves the other numbers
// unchanged.
BattleCtrl Started(float power, float speed, float coin, float rotate = 40) {
    Services::I().runAudio = false;
    BattleStartParam p;
    p.power = power;
    p.speed = speed;
    p.coin = coin;
    p.rotate = rotate;
    p.gameTimes = 10;
    BattleCtrl ctrl;
    ctrl.Start(p);
    return ctrl;
}

}  // namespace

TEST(BattleCtrlTest, UpgradesBeyondTheCapsRaiseGoldAndDistance) {
    // A point of speed is worth 120 up to a cap of 1200, a point of power 8 up to a cap of 30.
    // What lies above both caps adds up: 1.0 + 0.625 = 1.625 in the last row.
    struct Case {
        float power, speed;
        float maxSpeed, normalTime, extraRatio;
    } cases[] = {
        {1, 1, 120, 8, 0},
        {1, 12, 1200, 8, 1.0f},   // (1440 - 1200) / 120 = 2, halved
        {5, 1, 120, 30, 0.625f},  // (40 - 30) / 8 = 1.25, halved
        {5, 12, 1200, 30, 1.625f},
    };
    for (const Case& c : cases) {
        BattleCtrl ctrl = Started(c.power, c.speed, 1);  // at 40 degrees: no angle bonus
        EXPECT_FLOAT_EQ(ctrl._maxSpeed, c.maxSpeed * City::RUSH_SPEED_POWER) << c.power << " " << c.speed;
        EXPECT_FLOAT_EQ(ctrl._normalTime, c.normalTime);
        EXPECT_FLOAT_EQ(ctrl._extraRatio, c.extraRatio);
        EXPECT_FLOAT_EQ(ctrl._coinRate, 1 + c.extraRatio);
        EXPECT_FLOAT_EQ(ctrl._disRatio, 1 + c.extraRatio);
        EXPECT_FLOAT_EQ(ctrl._totalTime, City::TIME_RUSH + c.normalTime);
    }
}

TEST(BattleCtrlTest, PenaltiesOnlyAfterTheDashAndABudgetUsedUpStopsTheMonster) {
    BattleCtrl ctrl = Started(1, 1, 1);
    TableBuild heavy;
    heavy.type = 7;
    heavy.reduce = 3000;
    ctrl.DestoryBuilding(&heavy, false);
    ctrl.HitEdge(false);
    // Still the 3 of the dash plus the 8 of the normal run; neither call above took anything.
    EXPECT_FLOAT_EQ(ctrl._totalTime, 11);  // the dash is free
    // Large steps bring the dash to its end in a few calls. The value is shared by the whole
    // process, so it is set back at the end of the test.
    City::DELTA_TIME = 0.5f;
    while (!ctrl._rushOver) ctrl.Process(nullptr);
    ctrl.HitEdge(true);  // a playing skill makes it free too
    EXPECT_EQ(ctrl._hitEdgeTimes, 0);
    ctrl.HitEdge(false);
    EXPECT_EQ(ctrl._hitEdgeTimes, 1);
    // One counted edge hit costs 0.2: 8 - 0.2 = 7.8.
    EXPECT_FLOAT_EQ(ctrl._normalTime, 7.8f);
    // Penalties eat the whole normal run: the speed ends at 0, never NaN, and the run is over.
    ctrl.DestoryBuilding(&heavy, false);
    ctrl.DestoryBuilding(&heavy, false);
    ctrl.DestoryBuilding(&heavy, false);
    EXPECT_LE(ctrl._normalTime, 0);
    ctrl.Process(nullptr);
    EXPECT_EQ(ctrl._curSpeed, 0);
    EXPECT_TRUE(ctrl.CheckOver());
    City::DELTA_TIME = 0.016f;
}

TEST(BattleCtrlTest, StartRatingsAtTheirBorders) {
    // The borders lie 0.5, 1.5 and 2.5 of these widths from straight ahead. nextafter gives the
    // closest float below a border, which shows on which side the border itself falls.
    const float f = City::ARROW_ROTATION / 3.5f;
    struct Case {
        float angle;
        GameStartMode mode;
    } cases[] = {
        {0, GameStartMode::PERFECT},
        {5, GameStartMode::PERFECT},
        {std::nextafter(0.5f * f, 0.0f), GameStartMode::PERFECT},
        {0.5f * f, GameStartMode::GRATE},  // every border is strict
        {6, GameStartMode::GRATE},
        {1.5f * f, GameStartMode::NICE},
        {std::nextafter(2.5f * f, 0.0f), GameStartMode::NICE},
        {2.5f * f, GameStartMode::UMM},
        {40, GameStartMode::UMM},
    };
    BattleCtrl ctrl;
    Services::I().runAudio = false;
    for (const Case& c : cases) {
        ctrl.RateStart(c.angle);
        EXPECT_EQ(ctrl._startMode, c.mode) << c.angle;
    }
    ctrl.RateStart(0);
    EXPECT_FLOAT_EQ(ctrl._angleRatio, 1.5f);
    ctrl.RateStart(40);
    EXPECT_FLOAT_EQ(ctrl._angleRatio, 1.0f);
    // A negative angle is rated by its size.
    EXPECT_EQ(Started(1, 1, 1, -6)._startMode, GameStartMode::GRATE);
}
