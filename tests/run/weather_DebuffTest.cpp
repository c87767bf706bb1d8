/*
 * Lays weather debuffs on the monster and checks how often they come, how they end and what they
 * leave behind. One test toggles the rain's heavy phase directly, without stepping frames; the
 * others put a debuff into the monster's single slot and step the run until it changes or empties.
 * The frozen debuff reports its progress as step 0 while slowing, 1 while standing still, and then
 * thaws.
 */
#include "skill_RunFixture.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "run/weather/DebuffBase.h"
#include "run/weather/DebuffFrozen.h"
#include "run/weather/WeatherCtrl.h"

namespace {
constexpr int GIANT = 10, DEFENSE_RAIN = 6, RAIN = 1;
}  // namespace

using WeatherTest = RunFixture;

// Heavy phases of a seeded run: the share that lays a debuff, each one removed when the phase ends.
TEST_F(WeatherTest, HeavyPhasesLayADebuffByChanceUnlessASkillPlays) {
    // The bounds sit 30 either side of 200 (one half) and of 100 (one quarter), about three
    // standard deviations for 400 draws.
    const struct {
        int defense;
        bool skillPlaying;
        int lo, hi;  // debuffs in 400 heavy phases
    } cases[] = {{0, false, 170, 230}, {100, false, 70, 130}, {0, true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.defense << c.skillPlaying);
        std::vector<GeneRow> genes = {{1001, GIANT, 2, 1.5f}};
        // The map's monster is the first table row, 1001, so the defense gene counts although its
        // owner 1002 is not the one running.
        if (c.defense) genes.push_back({1002, DEFENSE_RAIN, c.defense, 0});
        Build(genes, {}, RAIN);
        _map->StartGame(1);
        // No frame is stepped in the loop below, so the skill is still playing in all 400 phases.
        if (c.skillPlaying) skill->TryToPlaySkill(skill->GetSkillByType(SkillType::GIANT));
        WeatherBase& rain = *dynamic_cast<WeatherCtrl*>(_map->GetWether())->Current();
        int debuffs = 0;
        for (int i = 0; i < 400; ++i) {
            rain.ChangeHeavy(true);
            if (monster->GetDebuff()) ++debuffs;
            rain.ChangeHeavy(false);
            // A debuff left over here would be counted again in the next phase, hence the assert.
            ASSERT_EQ(monster->GetDebuff(), nullptr);
        }
        EXPECT_GE(debuffs, c.lo);
        EXPECT_LE(debuffs, c.hi);
        TearDown();
    }
}

// Frozen and palsy end themselves inside their own step; the monster's slot empties and the
// same debuff can be laid again.
TEST_F(WeatherTest, ADebuffThatEndsItselfMidStepLeavesTheMonsterFree) {
    Build({}, {});
    _map->StartGame(1);
    for (WeatherType w : {WeatherType::THUNDER, WeatherType::SNOW}) {
        SCOPED_TRACE(static_cast<int>(w));
        DebuffBase* debuff = DebuffBase::GetDebuffByWeather(w);
        monster->SetDebuff(debuff);
        int frames = 0;
        while (monster->GetDebuff() && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_EQ(monster->GetDebuff(), nullptr);
        EXPECT_GT(frames, 200);  // palsy: 4 s; frozen: slow down, 1 s frozen, thaw
        // The same object is laid a second time, so ending itself must leave it alive and
        // reusable.
        monster->SetDebuff(debuff);
        EXPECT_EQ(monster->GetDebuff(), debuff);
        monster->RemoveDebuff();
    }
}

TEST_F(WeatherTest, AFrozenMonsterStandsForTheFreezeThenRunsOnAndGetsItsTintBack) {
    Build({}, {});
    if (!monster->_skeleton) GTEST_SKIP() << "no generated art";
    _map->StartGame(1);
    SkeletonRenderer* body = monster->_skeleton->renderer();
    // An odd value such as 0.25 tells a true restore from a plain reset to 0 or 1.
    body->SetFloat(DebuffFrozen::fillPhaseProperty, 0.25f);
    auto* frozen = static_cast<DebuffFrozen*>(DebuffBase::GetDebuffByWeather(WeatherType::SNOW));
    monster->SetDebuff(frozen);
    while (frozen->Step() == 0) Step();
    const int dir = monster->Direction();
    const Vector3 at = monster->Position();
    int still = 0;
    while (frozen->Step() == 1) {
        Step();
        // Exact comparison is meant: frozen is no movement at all, not slow movement.
        if (monster->Position().x == at.x && monster->Position().y == at.y) ++still;
    }
    // Freeze time over frame time gives the frames; 1 s at 1/60 s is 60, give or take 2 at the
    // step changes.
    EXPECT_NEAR(still, City::FREEZE_LASTES_TIME / kDt, 2);
    Step(5);
    EXPECT_GT(monster->Position().y, at.y);
    EXPECT_EQ(monster->Direction(), dir);
    monster->RemoveDebuff();  // mid-thaw
    EXPECT_FLOAT_EQ(body->GetFloat(DebuffFrozen::fillPhaseProperty), 0.25f);
}
