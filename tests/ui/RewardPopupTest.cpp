// The reward pop-ups pay once, however the player taps, and end the run once.
#include "HudRewardFixture.h"

#include "core/Util.h"
#include "server/S2CResponses.h"
#include "ui/GetItemSimple.h"
#include "ui/GoldEffect.h"
#include "ui/JewelCD.h"
#include "ui/ProgressReward.h"
#include "ui/SuperRewardUI.h"

namespace {

// goldAfterRun is read once the run has been settled, so the equal value at the end shows that a
// plain take adds nothing more on the server. What it does produce is one reward answer and one
// reset of the run.
TEST_F(HudRewardTest, ProgressRewardPaysOnceUnderDoubleTapsAndResetsTheRunOnce) {
    LogInAndFinishARun(120);
    const int64_t goldAfterRun = ServerGold();
    auto* win = dynamic_cast<ProgressReward*>(ui.ShowUI(UIId::ProgressReward, _battleOver));
    ASSERT_NE(win, nullptr);
    Step(10);
    EXPECT_EQ(win->GetTextField("txt_num")->text(), "120");

    GButton* take = win->GetButton("btn_recive");
    Tap(take);
    Tap(take);  // during the zoom out
    EventContext click;
    // Calling the handler directly skips the hit test, so this third attempt reaches the button's
    // listeners even if the closing window no longer takes touches. Three attempts must still give
    // one answer.
    take->onClick.Call(click);
    Step(20);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::ProgressReward));
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 1);
    EXPECT_EQ(Count(GameEvent::GAME_RESET), 1);
    EXPECT_EQ(ServerGold(), goldAfterRun);
}

TEST_F(HudRewardTest, SuperRewardTakenWithoutASpinDoublesTheRunOnceAndResetsTheRunOnce) {
    LogInAndFinishARun(80);
    const int64_t goldAfterRun = ServerGold();
    auto* progress = ui.ShowUI(UIId::ProgressReward, _battleOver);
    Step(10);
    EventContext click;
    // The click is called on the listener, with no touch injected. The 20 frames after it let the
    // first pop-up leave and the wheel's window open, which GetShownUI needs.
    progress->GetButton("btn_super_reward")->onClick.Call(click);
    Step(20);
    auto* super = dynamic_cast<SuperRewardUI*>(ui.GetShownUI(UIId::SuperReward));
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(Count(GameEvent::GAME_RESET), 0) << "going on to the wheel does not end the run";
    EXPECT_EQ(super->GetTextField("txt_gold")->text(), "80");

    // The wheel is never started here, so the take falls back to doubling: 80 gold shown, 80 more
    // on the server. A second payment from the second tap would give 160 more.
    Tap(super->GetButton("btn_recive"));
    Tap(super->GetButton("btn_recive"));
    Step(20);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::SuperReward));
    EXPECT_EQ(Count(GameEvent::GAME_RESET), 1);
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 1);
    EXPECT_EQ(ServerGold(), goldAfterRun + 80) << "the take doubles the run's gold, once";
}

// A pass ends on a whole frame and its overshoot is not carried into the next one. If a pass were
// 100 long at 30 a frame, it would take 4 frames (3.33 rounded up) and ten passes 40, where
// carrying over would give 34.
TEST_F(HudRewardTest, TheWheelOfAnAnswerOfOneStopsRightAfterItsTenFastPasses) {
    auto* super = dynamic_cast<SuperRewardUI*>(ui.ShowUI(UIId::SuperReward));
    Step(10);
    // The spin is put into its running state by hand and the answer is passed in directly, so no
    // server or tap takes part and the frame count starts from a known speed.
    super->startFlag = true;
    super->defaultLeft = super->defaultNum;
    auto answer = std::make_shared<S2CRewardResponse>();
    answer->rewardType = 2;
    answer->extValue = "1";
    super->OnLotteryBack(answer);
    const float passLength = super->initPosY_2 - super->initPosY_1;
    const int framesPerPass = int(std::ceil(passLength / float(super->defaultNum)));
    int frames = 0;
    // Update is called directly, so the loop alone decides how many frames pass. The cap turns a
    // wheel that never stops into a failed check instead of a hanging test.
    while (super->startFlag && frames < 10000) {
        super->Update(1.0f / 60, 0, 0);
        ++frames;
    }
    EXPECT_EQ(frames, framesPerPass * 10);
    EXPECT_EQ(super->getController("state")->selectedIndex(), 1);
    EXPECT_EQ(super->lotteryText_2->text(), "1") << "ten passes go round the wheel once";
}

TEST_F(HudRewardTest, OfflinePopupCountsUpWhileOpenAndCollectsOnce) {
    LogInAndFinishARun(10);
    DataMsgInfo msg;
    msg.proType = PropertyType::Offline;
    msg.currentV = 1500;
    auto* win = dynamic_cast<GetItemSimple*>(ui.ShowUI(UIId::NewMonsterTip, msg));
    Step(10);
    EXPECT_EQ(win->GetTextField("txt_gold")->text(), "x1.5k");
    // The cast fixes the payload's type as int64_t, since a bare literal would be an int. The new
    // amount is rounded to two decimals: 2345678 is 2.345678 million and shows as 2.35m.
    QEventMgr::I().dispatchEvent(GameEvent::UIRefreshOfflineGold, MakeEventArg(int64_t(2345678)));
    Step();
    EXPECT_EQ(win->GetTextField("txt_gold")->text(), "x2.35m");
    Tap(win->GetButton("receive"));
    Tap(win->GetButton("receive"));
    Step(20);
    EXPECT_EQ(Count(GameEvent::NetOfflineRep), 1);
}

// With videos left, the text is the rest of the cool-down: 300 - 100 = 200 s, or 03:20. With none
// left it is the time from 10:30:30 to 24:00:00, which is 13:29:30, and the last video's time
// plays no part.
TEST_F(HudRewardTest, DiamondCooldownCountsToTheNextVideoOrToMidnight) {
    struct Case {
        int videosLeft;
        double secondsSinceLast;
        std::string shown;
    } cases[] = {
        {3, 100, "03:20"},     // 300 s cool-down, 200 left
        {0, 100, "13:29:30"},  // none left: until midnight from 10:30:30
    };
    for (const Case& c : cases) {
        const DateTime now = DateTime::FromLocal(2026, 12, 23, 10, 30, 30);
        // A pinned clock keeps the frames stepped below from moving the countdown past the
        // expected second.
        Util::PinClock(now);
        ClientData::I().LimitWatchTime = c.videosLeft;
        ClientData::I().LastWatchTime = now.AddSeconds(-c.secondsSinceLast);
        auto* win = dynamic_cast<JewelCD*>(ui.ShowUI(UIId::JewelCD));
        Step(2);
        EXPECT_EQ(win->GetTextField("txt_time")->text(), c.shown);
        EXPECT_EQ(win->getController("stateButton")->selectedIndex(), 0);
        // The window has to be closed fully before the next case, because showing a window that is
        // still open would not start it afresh.
        ui.HideUI(UIId::JewelCD);
        Step(20);
    }
    // The pinned clock is global to the process, so it must be released for the tests that run
    // after this one.
    Util::UnpinClock();
}

}  // namespace

namespace {

// Points follow the frame rate so that a flight lasts equally long: 15 points at 30 frames a
// second and 30 points at 60 are both half a second. A zero or negative frame time counts as one
// frame at the target rate, and a distance of 0 still gives one point.
TEST(RewardCoins, PathPointsFollowTheFrameTimeAndStayFiniteForAZeroFrame) {
    struct Case {
        int targetFps;
        float distance, frameTime;
        int points;
    } cases[] = {
        {30, 500, 1.0f / 30, 15}, {60, 500, 1.0f / 60, 30},
        {30, 500, 1.0f / 60, 15},  // never finer than the target rate
        {30, 500, 0, 15},          // two frames sharing a timestamp, or a paused game
        {60, 500, -1, 30},        {30, 0, 1.0f / 30, 1},
    };
    for (const Case& c : cases) {
        Time::SetTargetFrameRate(c.targetFps);
        EXPECT_EQ(GoldEffect::PathPointCount(c.distance, c.frameTime), c.points) << c.targetFps << " " << c.frameTime;
    }
    // The target rate is shared by the whole process, and the last case leaves it at 30 only by
    // its place in the table, so it is set explicitly.
    Time::SetTargetFrameRate(30);
}

}  // namespace
