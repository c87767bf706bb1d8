#include "skill_RunFixture.h"

#include "core/GameEvent.h"
#include "run/BattleCtrl.h"

namespace {
constexpr int PERFECT = 9, GIANT = 10, ZRUSH = 11, THUNDER = 3;
constexpr int T_BARBETTE = 8, T_SPRING = 9, T_BANANA = 10, T_GIANT = 11, T_ZRUSH = 12, T_ACCELERATE = 13;
}  // namespace

using WholeRunTest = RunFixture;

// A thunder city full of traps and energy, a bomb every second or two, and every active gene:
// the run reaches its end and closes exactly once.
TEST_F(WholeRunTest, ARunWithEverySkillTrapAndThunderClosesOnce) {
    Build({{1001, GIANT, 2, 1.5f}, {1002, ZRUSH, 1, 0}, {1003, PERFECT, 3, 1.2f}},
          {T_BARBETTE, T_SPRING, T_BANANA, T_GIANT, T_ZRUSH, T_ACCELERATE}, THUNDER, {1000, 2000});
    int& over = Count(GameEvent::GAME_FINAL_RUSH_OVER);
    int& skills = Count(GameEvent::GAME_SKILL_START);
    QEventMgr::I().addEvent(GameEvent::BOMB_TWINKLE, this, QEventCallback0([this] {
                                if (auto* bomb = dynamic_cast<BombTrap*>(_map->GetBomb())) bomb->StartFlyBomb();
                            }));
    _map->StartGame(1);
    _map->GetBattleController()._startMode = GameStartMode::PERFECT;
    int frames = 0;
    for (; frames < 120 * 60 && over == 0; ++frames) Step();
    Step(120);
    EXPECT_EQ(over, 1);
    EXPECT_GT(skills, 0);
    EXPECT_FALSE(skill->IsPlaying());
    EXPECT_TRUE(skill->IsFinal());
}
