#include "skill_RunFixture.h"

#include "core/GameEvent.h"
#include "run/BattleCtrl.h"
#include "table/TableGene.h"

namespace {
constexpr int GOLD = 2, PERFECT = 9, GIANT = 10, ZRUSH = 11;
constexpr int T_OBSTACLE = 7, T_BARBETTE = 8, T_SPRING = 9, T_BANANA = 10, T_ACCELERATE = 13;

std::vector<SkillType> Types(const SkillCtrl& s) {
    std::vector<SkillType> t;
    for (const auto& e : s.AllDatas()) t.push_back(e->skType);
    return t;
}
}  // namespace

using SkillCtrlTest = RunFixture;

TEST_F(SkillCtrlTest, EntriesSumGenesPutDashesFirstInOrderAndSkipMissingRows) {
    Build({{1001, GOLD, 10, 0}, {1002, ZRUSH, 2, 0}, {1003, GOLD, 15, 0}, {1004, ZRUSH, 3, 0}},
          {T_OBSTACLE, T_SPRING, T_SPRING, 11, 12});
    // An owned monster whose row is gone, and one whose gene level has no row.
    MonsterInfo gone;
    gone.id = 999;
    MonsterInfo noGene;
    noGene.id = 1001;
    noGene.level = 6;
    ClientData::I().monsterDic.push_back(gone);
    ClientData::I().monsterDic.push_back(noGene);
    skill->PrepareAll(_map->CityConfig());

    EXPECT_EQ(skill->GetGoldAdd(), 25);
    // Energy buildings without a gene make no entry; a trap type joins once.
    EXPECT_EQ(Types(*skill), (std::vector{SkillType::Z_RUSH, SkillType::Z_RUSH, SkillType::GOLD, SkillType::GOLD,
                                          SkillType::TRAP_OBSTACLE, SkillType::TRAP_SPRING}));
    EXPECT_EQ(skill->AllDatas()[0]->monsterGene->value, 2);
    EXPECT_EQ(skill->AllDatas()[1]->monsterGene->value, 3);
    EXPECT_EQ(skill->GetMonsterSkillList().size(), 1u);
}

TEST_F(SkillCtrlTest, EnergyFillsOneSkillAtATimeAndTheDashGoesFirst) {
    Build({{1001, GIANT, 2, 1.5f}, {1002, ZRUSH, 0, 0}}, {});
    _map->StartGame(1);
    std::vector<std::pair<int, bool>> energy;
    QEventMgr::I().addEvent(GameEvent::GAME_SKILL_ENERGY, this, QEventCallback1([&](const QEventArgPtr& d) {
                                const auto* info = QEventCast<SkillEnergyUpdateInfo>(d);
                                energy.emplace_back(info->energy, info->isAdd);
                            }));
    for (int i = 0; i < 3; ++i) Hit(BuildingType::Z_ENERGY);
    Step();
    ASSERT_EQ(skill->CurrentSkillType(), ZRUSH);
    // A full giant waits while the dash plays, energy kept.
    for (int i = 0; i < 3; ++i) Hit(BuildingType::GIANT_ENERGY);
    EXPECT_EQ(skill->GetSkillByType(SkillType::GIANT)->curEnergy, 3);
    while (skill->CurrentSkillType() == ZRUSH) Step();
    EXPECT_FALSE(skill->IsPlaying());
    Step();
    EXPECT_EQ(skill->CurrentSkillType(), GIANT);
    EXPECT_EQ(skill->GetSkillByType(SkillType::GIANT)->curEnergy, 0);
    Step();
    EXPECT_EQ(energy, (std::vector<std::pair<int, bool>>{
                          {1, true}, {2, true}, {3, true}, {0, false}, {1, true}, {2, true}, {3, true}, {0, false}}));
}

// Each effect in turn plays; a spring hit during it plays only if the effect can be cut short.
TEST_F(SkillCtrlTest, OnlyTheSpringAndTheBananaCanBeCutShort) {
    Build({{1001, GIANT, 2, 1.5f}, {1002, ZRUSH, 1, 0}, {1003, PERFECT, 3, 1.2f}},
          {T_BARBETTE, T_SPRING, T_BANANA, T_ACCELERATE});
    _map->StartGame(1);
    _map->GetBattleController()._rushOver = true;
    const struct {
        SkillType played;
        bool cutShort;
    } cases[] = {{SkillType::GIANT, false},           {SkillType::Z_RUSH, false},
                 {SkillType::PERFECT_START, false},   {SkillType::TRAP_BARBETTE, false},
                 {SkillType::TRAP_ACCELERATE, false}, {SkillType::TRAP_SPRING, true},
                 {SkillType::TRAP_BANANA, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.played));
        skill->ResetData();
        ASSERT_TRUE(skill->TryToPlaySkill(skill->GetSkillByType(c.played)));
        Step(3);
        Hit(BuildingType::SPRING);
        EXPECT_EQ(skill->CurrentSkillType(), static_cast<int>(c.cutShort ? SkillType::TRAP_SPRING : c.played));
        // A refused trap is gone for good: nothing plays it later.
        StepUntilIdle();
        Step();
        EXPECT_FALSE(skill->IsPlaying());
    }
}

TEST_F(SkillCtrlTest, EnergySkillsWithoutAGeneNeverPlay) {
    Build({}, {});
    SkillStruct giant(SkillType::GIANT, nullptr), dash(SkillType::Z_RUSH, nullptr);
    giant.curEnergy = dash.curEnergy = 3;
    EXPECT_FALSE(skill->TryToPlaySkill(&giant));
    EXPECT_FALSE(skill->TryToPlaySkill(&dash));
    EXPECT_FALSE(skill->IsPlaying());
}

// The final rush plays only after a perfect start with its gene, and the run then closes once,
// after the rush. The gene here belongs to another monster than the first one.
TEST_F(SkillCtrlTest, FinalRushOnlyAfterAPerfectStartWithTheGene) {
    const struct {
        bool gene, perfect, plays;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gene << c.perfect);
        if (c.gene) Build({{1001, GOLD, 5, 0}, {1003, PERFECT, 3, 1.3f}}, {});
        else Build({{1001, GOLD, 5, 0}}, {});
        int& over = Count(GameEvent::GAME_FINAL_RUSH_OVER);
        _map->StartGame(1);
        skill->PlayFinalRush(c.perfect);
        EXPECT_EQ(skill->CurrentSkillType(), c.plays ? PERFECT : 0);
        const int frames = StepUntilIdle();
        Step(2);
        EXPECT_EQ(over, 1);
        if (c.plays) {
            EXPECT_GT(frames, 60);
        }  // squash, leap, slam and the pause: over a second
        TearDown();
    }
}
