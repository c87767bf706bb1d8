// The egg screen through its window: putting an egg into an incubator, the countdown, the
// speed-up by video and its cool-down, hatching, opening incubators, and the egg guide.
#include "MetaScreensFixture.h"

#include "records/ServerTypes.h"
#include "table/GameCfg.h"
#include "table/TableEgg.h"
#include "table/TableMap.h"
#include "ui/EggCell.h"
#include "ui/EggContainer.h"
#include "ui/EggUI.h"
#include "ui/GuideUI.h"

namespace {

// Takes eggs through the egg screen, from going into an incubator through countdown and speed-up
// to hatching, with further cases for opening incubators and for the guide's free egg. Several
// cases start from OpenWithEggIncubating, then press buttons and compare the container's page with
// the state in ClientData. Time moves in two ways: StepSeconds runs frames so that the display
// ticks, while Util::AdvanceClock jumps the clock at once and the data needs a frame or two to
// follow. Starting an egg is itself answered with NetEggRep, so the first speed-up or finish
// brings that count to two.
constexpr int kGoldclaw = 4002;     // two hours, the first egg of openAllEgg
constexpr int kSlickMonkey = 4013;  // twelve hours: a speed-up leaves eight
constexpr int kPuddleToad = 4006;   // the guide's egg, ten minutes

TEST(EggTime, HoursOnlyWhenThereAreAnyAndNeverBelowZero) {
    // 7509 s is 2 h, 5 min and 9 s. One second under an hour drops the hour part, and a negative
    // time reads as zero.
    const std::pair<std::int64_t, const char*> cases[] = {{7509, "02:05:09"}, {3600, "01:00:00"}, {3599, "59:59"},
                                                          {2700, "45:00"},    {0, "00:00"},       {-42, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(EggContainer::TimeDis(seconds), text) << seconds;
}

class EggScreen : public MetaScreens {
protected:
    // Searches only the rows the list has drawn, so the egg must be scrolled into view first;
    // otherwise the result is null.
    EggCell* CellOf(EggUI* win, int eggId) {
        for (int r = 0; r < win->eggList->numChildren(); ++r)
            if (auto* row = dynamic_cast<EggRow*>(win->eggList->GetChildAt(r)))
                for (int i = 0; i < EggRow::CELLS; ++i)
                    if (EggCell* cell = row->Cell(i); cell && cell->eggId == eggId) return cell;
        return nullptr;
    }
    // Opens the screen with every egg owned and `eggId` incubating in the first incubator.
    EggUI* OpenWithEggIncubating(int eggId) {
        LogIn({"openAllEgg"});
        auto* win = Open<EggUI>(UIId::Egg);
        EXPECT_NE(win, nullptr);
        // Dividing the egg's table index by the cells in a row gives its row: index 5 with two
        // cells to a row is row 2. This relies on the list following the table's order.
        win->eggList->ScrollToView(int(DataCache::I().GetIndexById<TableEgg>(eggId)) / EggRow::CELLS);
        Step();
        EggCell* cell = CellOf(win, eggId);
        EXPECT_NE(cell, nullptr);
        if (cell) Tap(cell->GetChild("btn_incubate"));
        // The request needs these frames to be answered before a caller reads the container or the
        // egg's state.
        Step(2);
        return win;
    }
    static GObject* Button(EggContainer* c, const char* name) { return c->GetChild(name); }
};

TEST_F(EggScreen, EggsFillRowsOfTwoAndAnIdleEggGoesIntoTheFreeIncubator) {
    EggUI* win = OpenWithEggIncubating(kGoldclaw);
    ASSERT_NE(win, nullptr);
    const int eggs = int(ClientData::I().eggList.size());
    // Rounds up, so that an odd egg still gets a row: 5 eggs need 3 rows.
    EXPECT_EQ(win->eggList->numItems(), (eggs + 1) / 2);
    EXPECT_EQ(win->listState->selectedIndex(), 1);
    EXPECT_EQ(win->containerState->selectedIndex(), 1);

    // An odd count: the last row's second place is hidden and empty.
    ASSERT_EQ(eggs % 2, 1);
    win->eggList->ScrollToView(win->eggList->numItems() - 1);
    Step();
    // The list's children are only the rows drawn now, so the item index has to be turned into a
    // child index.
    auto* last = dynamic_cast<EggRow*>(
        win->eggList->GetChildAt(win->eggList->ItemIndexToChildIndex(win->eggList->numItems() - 1)));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->Cell(0)->visible());
    EXPECT_FALSE(last->Cell(1)->visible());
    EXPECT_EQ(last->Cell(1)->stateCtr->selectedIndex(), EggCell::PAGE_EMPTY);

    EggContainer* first = win->eggContainer[0];
    EXPECT_EQ(first->eggInfo()->id, kGoldclaw);
    EXPECT_EQ(first->page(), EggContainer::PAGE_RUNNING);
    EXPECT_EQ(first->timeText->text(), "02:00:00");
    StepSeconds(3);
    EXPECT_EQ(first->timeText->text(), "01:59:57") << "counts down once a second";

    // A second egg finds no free incubator: it stays idle.
    win->eggList->ScrollToTop();
    Step();
    ASSERT_NE(CellOf(win, kGoldclaw), nullptr);
    EXPECT_EQ(CellOf(win, kGoldclaw)->stateCtr->selectedIndex(), EggCell::PAGE_BUSY);
    EggCell* other = nullptr;
    // The assignment in the condition keeps the first cell found for another egg; eggs out of view
    // give null and are passed over.
    for (const EggInfo& e : ClientData::I().eggList)
        if (e.id != kGoldclaw && (other = CellOf(win, e.id))) break;
    ASSERT_NE(other, nullptr);
    Tap(other->GetChild("btn_incubate"));
    Step(2);
    // Only one incubator is open at the start and it is taken, so the tap must leave this egg as
    // it was.
    EXPECT_EQ(ClientData::I().GetEggInfo(other->eggId)->state, EggState::Idle);
}

TEST_F(EggScreen, AnEggStartedAnHourAgoShowsTheHourLeftOnOpeningAndIsReadyWhenItsEndComes) {
    // The returned window is not kept, because the screen is closed and opened again below.
    OpenWithEggIncubating(kGoldclaw);
    ui.HideUI(UIId::Egg);
    Step(12);
    // The player comes back an hour later.
    Util::AdvanceClock(3600);
    auto* win = Open<EggUI>(UIId::Egg);
    EggContainer* first = win->eggContainer[0];
    // Two hours less the one that passed while the screen was closed: the time left has to come
    // from the clock, not from where the display stopped.
    EXPECT_EQ(first->timeText->text(), "01:00:00");

    Util::AdvanceClock(3600);
    Step(2);  // the client data marks the egg finished at its end time
    EXPECT_EQ(ClientData::I().GetEggInfo(kGoldclaw)->state, EggState::Finish);
    EXPECT_EQ(first->page(), EggContainer::PAGE_READY);
}

TEST_F(EggScreen, AWatchedSpeedUpRunsTheTimeDownToTheNewTimeLeftAndStartsTheCoolDown) {
    EggUI* win = OpenWithEggIncubating(kSlickMonkey);
    EggContainer* c = win->eggContainer[0];
    ASSERT_EQ(c->timeText->text(), "12:00:00");

    // A video closed early changes nothing.
    WatchVideoFrom(Button(c, "btn_speed_up"), false);
    Step(3);
    EXPECT_EQ(Count(GameEvent::NetEggRep), 1) << "only the start";
    EXPECT_EQ(ClientData::I().GetEggInfo(kSlickMonkey)->reduceTime, 0);
    EXPECT_EQ(c->page(), EggContainer::PAGE_RUNNING);

    WatchVideoFrom(Button(c, "btn_speed_up"), true);
    EXPECT_EQ(Count(GameEvent::NetEggRep), 2);
    EXPECT_EQ(ClientData::I().GetEggInfo(kSlickMonkey)->reduceTime, GameCfg::WATCH_REDUCE_TIME);
    // The shown time runs down by ten minutes a frame and stops at the time left, never below.
    const std::int64_t left = c->costTime;
    // The time left was saved just above because costTime keeps falling during the loop, hence the
    // tolerance of two seconds afterwards.
    std::int64_t previous = c->shownTime();
    // Thirty frames at ten minutes each cover 300 minutes, more than the 240 that the speed-up
    // takes off when twelve hours become eight.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        // The one second of slack allows for the two values ticking at slightly different moments.
        EXPECT_GE(c->shownTime(), c->costTime - 1);
        EXPECT_LE(c->shownTime(), previous);
        previous = c->shownTime();
    }
    EXPECT_NEAR(double(c->shownTime()), double(left), 2.0);
    // An upper bound of eight hours plus five seconds, 28805 s, proves that the whole reduction
    // was applied.
    EXPECT_LT(left, 12 * 3600 - GameCfg::WATCH_REDUCE_TIME + 5);
    EXPECT_EQ(c->page(), EggContainer::PAGE_COOLING);
    const std::string coolDown = c->txtCd->text();
    // Both texts are zero-padded to the same width, so comparing them as strings orders them as
    // times.
    EXPECT_GT(coolDown, "04:50");
    StepSeconds(3);
    EXPECT_LT(c->txtCd->text(), coolDown) << "the cool-down counts down";

    // The cool-down ends: the video is offered again.
    for (int i = 0; i < 300 * 30; ++i) App::StepFrame(1.0 / 30);
    // The loop ran 9000 frames of a thirtieth of a second, 300 s in all, which together with the
    // frames before it outlasts the cool-down.
    EXPECT_EQ(c->page(), EggContainer::PAGE_RUNNING);
}

TEST_F(EggScreen, ADoubleTapOnFinishHatchesOnce) {
    EggUI* win = OpenWithEggIncubating(kGoldclaw);
    EggContainer* c = win->eggContainer[0];
    // 7200 s is this egg's full two hours, and the frames after it let the client data mark the
    // egg finished.
    Util::AdvanceClock(7200);
    Step(2);
    ASSERT_EQ(c->page(), EggContainer::PAGE_READY);
    // Finishing removes the egg, so the second tap must not send another request for it.
    DoubleTap(Button(c, "btn_finish"));
    Step(3);
    EXPECT_EQ(Count(GameEvent::NetEggRep), 2) << "the start and one finish";
    EXPECT_TRUE(ClientData::I().CheckOwnMonster(1002));
    // A hatched egg leaves the player's list altogether, so looking it up gives null and not a
    // finished entry.
    EXPECT_EQ(ClientData::I().GetEggInfo(kGoldclaw), nullptr);
    EXPECT_EQ(c->page(), EggContainer::PAGE_EMPTY);
    EXPECT_FALSE(win->states[0]);
}

TEST_F(EggScreen, AnIncubatorOpensOnlyForAWatchedVideo) {
    LogIn({"openAllEgg"});
    auto* win = Open<EggUI>(UIId::Egg);
    GObject* open = win->GetChildByName("add_container_left");
    WatchVideoFrom(open, false);
    // The player starts with one open incubator, and a video that is not watched to the end leaves
    // it at one.
    EXPECT_EQ(ClientData::I().OpenedNum, 1);
    WatchVideoFrom(open, true);
    EXPECT_EQ(ClientData::I().OpenedNum, 2);
    // The page follows the number of open incubators, so the second container appears while the
    // third stays hidden.
    EXPECT_EQ(win->containerState->selectedIndex(), 2);
    EXPECT_TRUE(win->eggContainer[1]->visibleInHierarchy());
    EXPECT_FALSE(win->eggContainer[2]->visibleInHierarchy());
    WatchVideoFrom(win->GetChildByName("add_container_right"), true);
    EXPECT_EQ(ClientData::I().OpenedNum, 3);
    // With all three incubators open there is nothing left to offer, so the button goes.
    EXPECT_FALSE(win->GetChildByName("add_container_right")->visibleInHierarchy());
}

TEST_F(EggScreen, TheGuideEggIsSpedUpForFreeAndItsFinishClosesTheGuide) {
    // Clearing the first city brings the guide's egg.
    LogIn();
    // The run is started and ended through the server requests, in that order, so the egg is won
    // the way a real run wins it.
    NetUtils::SendGameStart(ClientData::I().CurCityId);
    Step(2);
    BattleResult result;
    result.city = ClientData::I().CurCityId;
    // The distance is the map's full length, which makes the run count as clearing the city.
    result.distance = DataCache::I().GetById<TableMap>(result.city)->distance;
    NetUtils::SendGameOver(result);
    Step(3);
    ASSERT_TRUE(ClientData::I().CheckGuideEgg());
    // Starts as true, so the false expected at the end can only have come from the event.
    bool eggTip = true;
    QEventMgr::I().addEvent(GameEvent::UIEggTip, this, QEventCallback1([&](const QEventArgPtr& a) {
                                if (const bool* on = QEventValue<bool>(a)) eggTip = *on;
                            }));

    auto* win = Open<EggUI>(UIId::Egg);
    ASSERT_TRUE(ui.CheckUIOpen(UIId::Guide)) << "the guide points at the egg";
    EggCell* cell = CellOf(win, kPuddleToad);
    ASSERT_NE(cell, nullptr);
    Tap(cell->GetChild("btn_incubate"));
    Step(3);
    EggContainer* c = win->eggContainer[0];
    // A static flag shared by all containers: set while the guide's egg incubates and cleared by
    // its speed-up.
    EXPECT_TRUE(EggContainer::isGuideEgg);
    EXPECT_EQ(c->page(), EggContainer::PAGE_GUIDE);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Guide)) << "now over the incubator";

    // Saved before the taps, so the check below counts only the answers that the double tap
    // brings.
    const int answers = Count(GameEvent::NetEggRep);
    DoubleTap(Button(c, "btn_speed_up"));
    Step(3);
    EXPECT_FALSE(AdLayer()->video->visible()) << "free, and the second tap waits for the first's answer";
    EXPECT_EQ(Count(GameEvent::NetEggRep), answers + 1);
    EXPECT_FALSE(EggContainer::isGuideEgg);
    // The free speed-up takes off all of the egg's remaining time, so it goes straight to ready
    // with no cool-down page.
    EXPECT_EQ(c->page(), EggContainer::PAGE_READY);

    Tap(Button(c, "btn_finish"));
    // The guide window needs more frames than the server's answer does, because it also has to
    // finish closing.
    Step(12);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Guide));
    EXPECT_TRUE(ClientData::I().CheckOwnMonster(1006));
    EXPECT_FALSE(ClientData::I().CheckGuideEgg());
    EXPECT_FALSE(eggTip) << "the egg button's mark clears";
}

}  // namespace
