// The battle screen follows the run's events; the bomb line lets the bomb fly on scaled time.
#include "HudRewardFixture.h"

#include "run/City.h"
#include "run/skill/SkillStruct.h"
#include "run/weather/WeatherType.h"
#include "ui/BattleBar.h"
#include "ui/BattleBombLine.h"
#include "ui/BattleMainUI.h"
#include "ui/BattleScore.h"
#include "ui/BattleStartEffect.h"
#include "ui/ItemEffect.h"
#include "ui/SkillEnergy.h"

namespace {

// Checks the battle screen by opening it with a start mode and a skill list, sending it the run's
// events, and reading back its controllers, animations and positions. Open and Send both step once
// after acting, so a check that follows sees the screen after an update. The flying energy icons
// are children of the root, not of the screen, which is why they are counted there. The bomb case
// also changes the global time scale and sets it back to 1 before its last checks.
class BattleHud : public HudRewardTest {
protected:
    // Gives null if the shown window is not a BattleMainUI. The skills travel as raw pointers, so
    // the caller's SkillStruct objects have to outlive the screen's use of them.
    BattleMainUI* Open(GameStartMode mode, std::vector<const SkillStruct*> skills) {
        auto* hud = dynamic_cast<BattleMainUI*>(ui.ShowUI(UIId::Battle, BattleUIParam{mode, std::move(skills)}));
        Step();
        return hud;
    }
    static void Send(const char* event, QEventArgPtr arg = nullptr) {
        QEventMgr::I().dispatchEvent(event, std::move(arg));
        Step();
    }
    static QEventArgPtr Energy(SkillType type, int energy, bool isAdd) {
        auto info = std::make_shared<SkillEnergyUpdateInfo>();
        info->skType = type;
        info->energy = energy;
        info->isAdd = isAdd;
        return info;
    }
    static int IconsOnRoot() {
        int n = 0;
        // Each comparison adds 1 or 0, so children of other types leave the count alone.
        for (GObject* child : GRoot::I().children()) n += dynamic_cast<ItemEffect*>(child) != nullptr;
        return n;
    }
};

TEST_F(BattleHud, FirstRunOfACityShowsTheRatingOneGaugeAndNoPreviousBest) {
    SkillStruct giant(SkillType::GIANT, nullptr);
    BattleMainUI* hud = Open(GameStartMode::PERFECT, {&giant});
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->skillComps[0]->visible());
    EXPECT_FALSE(hud->skillComps[1]->visible());
    EXPECT_EQ(hud->skillComps[0]->skillCtrl->selectedPage(), "giant");
    EXPECT_TRUE(hud->startEffects[3]->startStateImg->visible());
    EXPECT_FALSE(hud->startEffects[0]->startStateImg->visible());
    EXPECT_EQ(hud->isVisiblePre->selectedIndex(), 0);
    const GObject* head = hud->battleBar->barHead;
    // Adding half the width compares the head's centre, not its left edge, with HEAD_OFFSET.
    EXPECT_FLOAT_EQ(head->x() + head->width() / 2, BattleBar::HEAD_OFFSET) << "best distance 0: the head at the start";
    EXPECT_FLOAT_EQ(hud->energyBar->value(), 100);
    // The wait comes from the animation's own length plus a tenth of a second, so retiming the
    // animation does not break the check.
    StepSeconds(hud->startEffects[3]->startEffect->totalDuration() + 0.1f);
    EXPECT_FALSE(hud->startEffects[3]->startStateImg->visible()) << "the rating goes once its animation ends";
}

TEST_F(BattleHud, SkillEnergyIsClampedAndAChargeFliesItsIconIn) {
    SkillStruct dash(SkillType::Z_RUSH, nullptr);
    BattleMainUI* hud = Open(GameStartMode::NICE, {&dash});
    SkillEnergy* gauge = hud->skillComps[0];
    Send(GameEvent::GAME_SKILL_ENERGY, Energy(SkillType::GIANT, 2, true));
    EXPECT_EQ(IconsOnRoot(), 0) << "another skill's energy";
    // An energy of 7 plays step 3 and the -1 below plays step 0: values outside the gauge end on
    // its first or last step.
    Send(GameEvent::GAME_SKILL_ENERGY, Energy(SkillType::Z_RUSH, 7, true));
    EXPECT_TRUE(gauge->skillSteps[3]->playing());
    EXPECT_EQ(gauge->stateCtrl->selectedIndex(), 1);
    EXPECT_EQ(IconsOnRoot(), 1);
    Send(GameEvent::GAME_SKILL_ENERGY, Energy(SkillType::Z_RUSH, -1, false));
    EXPECT_TRUE(gauge->skillSteps[0]->playing());
    EXPECT_EQ(gauge->stateCtrl->selectedIndex(), 0);
    StepSeconds(1.5f);
    EXPECT_EQ(IconsOnRoot(), 0) << "finished icons are taken off the root";
}

TEST_F(BattleHud, HeavyWeatherWarnsBestDistanceMarksAndResetCloses) {
    BattleMainUI* hud = Open(GameStartMode::UMM, {});
    EXPECT_FALSE(hud->skillComps[0]->visible());
    EXPECT_FALSE(hud->skillComps[1]->visible());

    Send(GameEvent::WEATHER_CHANGE, std::make_shared<WeatherChangeStruct>(WeatherType::NONE, true));
    EXPECT_FALSE(hud->weather->visible());
    // An end event for weather that was never announced must not bring up the warning.
    Send(GameEvent::WEATHER_CHANGE, std::make_shared<WeatherChangeStruct>(WeatherType::SNOW, false));
    EXPECT_FALSE(hud->isShowingWeatherTip);
    Send(GameEvent::WEATHER_CHANGE, std::make_shared<WeatherChangeStruct>(WeatherType::SNOW, true));
    EXPECT_TRUE(hud->weather->visible());
    EXPECT_EQ(hud->weatherCtrl->selectedPage(), "snow");
    StepSeconds(1);
    EXPECT_EQ(Count(GameEvent::WEATHER_CHANGE_TIP_IN), 1);
    Send(GameEvent::WEATHER_CHANGE, std::make_shared<WeatherChangeStruct>(WeatherType::SNOW, false));
    StepSeconds(1);
    EXPECT_FALSE(hud->weather->visible());

    // A distance of 0 leaves the new-best mark on page 0; 321 turns it to page 1 and appears as
    // the score text.
    Send(GameEvent::GAME_BEST_DISTANCE, MakeEventArg(0));
    EXPECT_EQ(hud->isVisibleNew->selectedIndex(), 0);
    Send(GameEvent::GAME_BEST_DISTANCE, MakeEventArg(321));
    EXPECT_EQ(hud->isVisibleNew->selectedIndex(), 1);
    EXPECT_EQ(hud->_newScore->score2->text(), "321");

    Send(GameEvent::SHOW_BAR_RED);
    EXPECT_TRUE(hud->bareffect->playing());

    Send(GameEvent::GAME_RESET);
    // The window may take a few frames to go, so it is checked after five more.
    Step(5);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Battle));
}

TEST_F(BattleHud, BombLineLetsTheBombFlyOnceItsTwinkleEndsAndWaitsWhilePaused) {
    BattleMainUI* hud = Open(GameStartMode::GRATE, {});
    BattleBombLine* line = hud->bombLine;
    EXPECT_FALSE(line->visible());
    Send(GameEvent::BOMB_TWINKLE, MakeEventArg(0.0f));
    EXPECT_TRUE(line->visible());
    EXPECT_TRUE(line->twinkle->playing());
    EXPECT_NEAR(line->x() + line->width() / 2, GRoot::kWidth / 2, 1) << "world x 0 is the middle of the screen";

    // At scale 0 even twice the twinkle time brings no end event, which shows that the line counts
    // scaled time.
    Time::SetTimeScale(0);
    StepSeconds(2 * BombLine::TWINKLE_TIME);
    EXPECT_EQ(Count(GameEvent::BOMB_TWINKLE_END), 0);
    EXPECT_TRUE(line->visible());
    // The scale is shared by the whole process, so it must return to 1 for the twinkle to run out
    // here and for later tests.
    Time::SetTimeScale(1);
    StepSeconds(BombLine::TWINKLE_TIME + 0.2f);
    EXPECT_EQ(Count(GameEvent::BOMB_TWINKLE_END), 1);
    EXPECT_FALSE(line->visible());
    EXPECT_FALSE(line->twinkle->playing());
}

}  // namespace
