/*
 * Plays giant and bomb scenarios on the small fixture city and checks view, footprint, position
 * and bomb state. A scenario builds the city, starts the run, then either steps whole frames or
 * drives the bomb alone. The bomb goes from NONE through its warning to FLYING, then back to NONE
 * or, when it pushes the monster, through HITTING first. Flight starts here by an explicit
 * StartFlyBomb once the countdown has ended.
 */
#include "skill_RunFixture.h"

#include "core/GameEvent.h"
#include "run/CameraCtrl.h"
#include "run/skill/BarbetteBomb.h"
#include "run/skill/BombTrap.h"
#include "run/skill/TurnGiant.h"

namespace {
// The fixture's Build gives a row of type 8 the bomb gap passed to it; other trap types get a
// fixed 40 to 60.
constexpr int GIANT = 10, BARBETTE_GENE = 12, T_BARBETTE = 8;
}  // namespace

class TrapTest : public RunFixture {
protected:
    // Looked up anew on each call, because Build makes a new map and a kept reference would not
    // outlast TearDown.
    BombTrap& Bomb() { return *dynamic_cast<BombTrap*>(_map->GetBomb()); }

    // Counts the bomb down on its own until its warning; the seconds it took.
    float CountDown() {
        float t = 0;
        while (Bomb().State() == BombState::NONE && t < 60) {
            // Step normally sets this shared frame time; the bomb is processed directly here, so
            // it has to be set by hand.
            City::DELTA_TIME = kDt;
            Bomb().Process();
            t += kDt;
        }
        return t;
    }

    // Lets the bomb fall right above the monster; steps until the bomb is done with it.
    void DropOnMonster() {
        CountDown();
        Bomb().StartFlyBomb();
        for (int i = 0; i < 200 && Bomb().State() == BombState::FLYING; ++i) {
            const Vector3 p = monster->Position();
            monster->SetPosition({Bomb().FlyPositionX(), p.y, p.z});  // it runs sideways
            Step();
        }
    }
};

TEST_F(TrapTest, TheGiantGrowsTheViewAndTheFootprintAndShrinksBack) {
    Build({{1001, GIANT, 5, 2.0f, 2}}, {});
    _map->StartGame(1);
    ASSERT_TRUE(skill->TryToPlaySkill(skill->GetSkillByType(SkillType::GIANT)));
    auto* giant = static_cast<TurnGiant*>(nullptr);
    Step();
    giant = dynamic_cast<TurnGiant*>(skill->GetCurrentSkill());
    ASSERT_NE(giant, nullptr);
    while (!giant->IsRunning()) Step();
    EXPECT_EQ(BattleMgr::I().GetCamera()._curColNum, 42);
    EXPECT_EQ(monster->_areaX, 6);
    EXPECT_EQ(monster->_areaY, 6);
    EXPECT_NEAR(monster->gameObject()->localScale().x, 2.0f, 1e-4);
    StepUntilIdle();
    EXPECT_EQ(BattleMgr::I().GetCamera()._curColNum, City::GRID_COL);
    EXPECT_EQ(monster->_areaX, 4);
    EXPECT_NEAR(monster->gameObject()->localScale().y, 1.0f, 1e-4);
}

TEST_F(TrapTest, WarningsComeWithinTheRowsInterval) {
    Build({}, {T_BARBETTE}, 0, {8000, 15000});
    _map->StartGame(1);
    int& twinkles = Count(GameEvent::BOMB_TWINKLE);
    monster->SetPosition({0, -100, 0});  // out of every bomb's way
    for (int i = 0; i < 5; ++i) {
        const float t = CountDown();
        // The row's 8000 to 15000 are milliseconds, so 8 to 15 s, with one frame of slack because
        // t grows in whole frames.
        EXPECT_GE(t, 8.0f - kDt);
        EXPECT_LE(t, 15.0f + kDt);
        Bomb().StartFlyBomb();
        while (Bomb().State() == BombState::FLYING) Bomb().Process();  // missed: counts down again
    }
    // The loop never runs the event manager, so the posted warnings are delivered here, before the
    // count is read.
    QEventMgr::I().Update();
    EXPECT_EQ(twinkles, 5);
}

TEST_F(TrapTest, ABombOnTheGiantExplodesAtOnceWithoutAPush) {
    // Skipping before Build leaves _map null, and TearDown then returns early.
    if (!HasArt(City::RES_EFFECT_EXPLODE)) GTEST_SKIP() << "no generated art";
    Build({{1001, GIANT, 2, 1.5f}}, {T_BARBETTE});
    _map->StartGame(1);
    skill->TryToPlaySkill(skill->GetSkillByType(SkillType::GIANT));
    Step();
    while (!dynamic_cast<TurnGiant*>(skill->GetCurrentSkill())->IsRunning()) Step();
    // The countdown inside processes the bomb alone, so the giant's time does not run out during
    // those 8 to 15 s.
    DropOnMonster();
    EXPECT_EQ(Bomb().State(), BombState::NONE);
    EXPECT_EQ(skill->CurrentSkillType(), GIANT);
    EXPECT_TRUE(Bomb().ExplodeShowing());
}

TEST_F(TrapTest, ABombPushesTheMonsterBackHalfAsFarWithAStrongGene) {
    Build({{1001, BARBETTE_GENE, 100, 0}}, {T_BARBETTE});
    _map->StartGame(1);
    DropOnMonster();
    ASSERT_EQ(Bomb().State(), BombState::HITTING);
    auto* push = dynamic_cast<BarbetteBomb*>(skill->GetCurrentSkill());
    ASSERT_NE(push, nullptr);
    const float before = monster->Position().y;
    Step();
    EXPECT_FLOAT_EQ(push->DestDistance(), 2.0f);
    StepUntilIdle();
    // The push stops short of a step that would carry it past the distance.
    const float moved = before - monster->Position().y;
    EXPECT_LE(moved, 2.0f + 1e-4f);
    EXPECT_GT(moved, 2.0f - City::BOMB_HITING_SPEED);
    Step();  // "BOMB_HIT_END" reaches the bomb
    EXPECT_EQ(Bomb().State(), BombState::NONE);
}

TEST_F(TrapTest, TheEndOfARunBlowsUpOnlyACitysBomb) {
    if (!HasArt(City::RES_EFFECT_EXPLODE)) GTEST_SKIP() << "no generated art";
    for (bool hasBomb : {false, true}) {
        SCOPED_TRACE(hasBomb);
        Build({}, hasBomb ? std::vector<int>{T_BARBETTE} : std::vector<int>{});
        _map->StartGame(1);
        Bomb().DealGameOver();
        EXPECT_EQ(Bomb().ExplodeShowing(), hasBomb);
        // Called by hand so the next round builds on a clean slate; the framework's own call
        // afterwards finds _map null and returns.
        TearDown();
    }
}
