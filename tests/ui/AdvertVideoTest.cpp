// The double reward by video, through the advert manager and the desktop advert stand-in whose
// countdown overlay the UI draws; the advert windows around it and the reward screens' gold flight.
#include "HudRewardFixture.h"

#include "run/City.h"
#include "ui/AdLoading.h"
#include "ui/GoldEffect.h"
#include "ui/GoldPool.h"
#include "ui/ProgressReward.h"
#include "ui/TestVedioUI.h"

namespace {

class AdvertVideo : public HudRewardTest {
protected:
    // The layer is found by its type among the root's children. Null means it is not there, so
    // check before using it.
    DesktopAdLayer* Layer() const {
        for (GObject* child : GRoot::I().children())
            if (auto* layer = dynamic_cast<DesktopAdLayer*>(child)) return layer;
        return nullptr;
    }
    UIWindow* OpenReward() {
        LogInAndFinishARun(150);
        // Read after the run has paid its 150 and before the window opens, so later differences
        // are due to the reward alone.
        _goldAfterRun = ClientData::I().Gold;
        UIWindow* win = ui.ShowUI(UIId::ProgressReward, _battleOver);
        Step(10);
        return win;
    }
    int64_t _goldAfterRun = 0;
};

TEST_F(AdvertVideo, AWatchedVideoDoublesTheGoldOnceEvenWhenTheButtonIsTappedTwice) {
    UIWindow* win = OpenReward();
    DesktopAdLayer* layer = Layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->banner->visible()) << "a pop-up is open: the banner strip shows";

    // Two taps in one frame; later ones land on the video's overlay, which takes every touch.
    EventContext click;
    // Calling the event directly skips the touch handling, so both clicks arrive before any frame
    // has passed and the overlay cannot yet shield the button.
    win->GetButton("btn_double_recive")->onClick.Call(click);
    win->GetButton("btn_double_recive")->onClick.Call(click);
    Step();
    EXPECT_TRUE(layer->video->visible());
    EXPECT_EQ(layer->countText->text(), "1");
    Tap(win->GetButton("btn_double_recive"));

    // Half a second beyond the video's length leaves room for its end to be handled.
    StepSeconds(VIDEO_SECONDS + 0.5f);
    EXPECT_FALSE(layer->video->visible());
    Step(20);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::ProgressReward));
    // The run's own 150 is already in the balance, so doubling adds 150 once. A payment for each
    // tap would show as 300.
    EXPECT_EQ(ClientData::I().Gold, _goldAfterRun + 150);
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 1);
    EXPECT_EQ(Count(GameEvent::GAME_RESET), 1);
}

TEST_F(AdvertVideo, AVideoClosedEarlyPaysNothingAndTheRewardCanStillBeTaken) {
    UIWindow* win = OpenReward();
    Tap(win->GetButton("btn_double_recive"));
    DesktopAdLayer* layer = Layer();
    ASSERT_TRUE(layer->video->visible());
    // Closing during the count ends the video as not watched: no gold, no reward reply, and the
    // window stays.
    Tap(layer->closeButton);
    EXPECT_FALSE(layer->video->visible());
    Step(20);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::ProgressReward));
    EXPECT_EQ(ClientData::I().Gold, _goldAfterRun);
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 0);

    StepSeconds(1.5f);  // past the tap guard and the next video's load
    Tap(win->GetButton("btn_recive"));
    Step(20);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::ProgressReward));
    // Taking the plain reward changes nothing in the balance, as the run has already paid. It
    // still closes the window and resets the game once.
    EXPECT_EQ(ClientData::I().Gold, _goldAfterRun);
    EXPECT_EQ(Count(GameEvent::GAME_RESET), 1);
}

// Searches the whole tree below parent, depth first, since a label may sit inside nested
// components. The parent's own text is not looked at, and the text must match in full.
bool TextOnRoot(const GComponent* parent, const std::string& text) {
    for (const GObject* child : parent->children()) {
        if (const auto* field = dynamic_cast<const GTextField*>(child); field && field->text() == text) return true;
        if (const auto* comp = dynamic_cast<const GComponent*>(child); comp && TextOnRoot(comp, text)) return true;
    }
    return false;
}

TEST_F(AdvertVideo, TheGemOfferPaysOnAWatchedVideoAndStaysOpenWhenTheVideoIsClosedEarly) {
    NetUtils::AccountLogin("gems");
    Step(2);
    // Read after the login, so the check at the end measures the gem offer and not the account's
    // starting balance.
    const int64_t diamonds = ClientData::I().Diamond;
    UIWindow* win = ui.ShowUI(UIId::WatchVedio);
    Step(10);
    Tap(win->GetButton("btn_watch"));
    DesktopAdLayer* layer = Layer();
    ASSERT_TRUE(layer->video->visible());
    Tap(layer->closeButton);
    Step(20);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::WatchVedio)) << "a failed video leaves the offer open";
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 0);

    StepSeconds(1.5f);  // past the tap guard and the next video's load
    Tap(win->GetButton("btn_watch"));
    StepSeconds(VIDEO_SECONDS + 0.5f);
    Step(20);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::WatchVedio));
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 1);
    // Only an increase is asked for, so the size of the offer can change without breaking the
    // test.
    EXPECT_GT(ClientData::I().Diamond, diamonds);
}

TEST_F(AdvertVideo, TheLoadingWindowClosesOnAVideoOrGivesUpAfterItsWait) {
    auto* win = dynamic_cast<AdLoading*>(ui.ShowUI(UIId::AdLoading));
    Step();
    EXPECT_TRUE(ADMgr::I().waitingVideo);
    EXPECT_EQ(win->waiting->selectedIndex(), 0);
    // Reaching the load time only switches the page; the window goes on waiting for a result.
    StepSeconds(City::AD_LOAD_TIME);
    EXPECT_EQ(win->waiting->selectedIndex(), 1) << "still loading";
    // A positive result ends the wait: the window closes and the manager's waiting flag is
    // cleared.
    QEventMgr::I().dispatchEvent(ADMgr::REQUEST_AD_RESULT, MakeEventArg(true));
    Step(2);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::AdLoading));
    EXPECT_FALSE(ADMgr::I().waitingVideo);
    EXPECT_EQ(CountLines("loaded after"), 1);

    ui.ShowUI(UIId::AdLoading);
    Step();
    // The same window object is shown again, so its page must have been put back to 0 by opening
    // it.
    EXPECT_EQ(win->waiting->selectedIndex(), 0) << "the wait starts over";
    QEventMgr::I().dispatchEvent(ADMgr::REQUEST_AD_RESULT, MakeEventArg(false));
    // The negative result has already been sent, and still only the time limit may close the
    // window. This stops about a second short of it; the next wait goes past it.
    StepSeconds(City::AD_WAITING - 1);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::AdLoading)) << "a missing video keeps it waiting";
    StepSeconds(1.5f);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::AdLoading));
    EXPECT_FALSE(ADMgr::I().waitingVideo);
    EXPECT_EQ(CountLines("failed to load"), 1);
    // The window has closed by now, so the tip is looked for under the root.
    EXPECT_TRUE(TextOnRoot(&GRoot::I(), AdLoading::NO_VIDEO_TIP));
}

TEST_F(AdvertVideo, TheTestVideoCountsDownAndReportsWatchedOnlyOnceItsCountIsOver) {
    std::vector<bool> results;
    const auto record = [&](const std::any& data) {
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // empty or odd result is recorded as not watched.
        const bool* watched = std::any_cast<bool>(&data);
        results.push_back(watched && *watched);
    };
    auto* win = dynamic_cast<TestVedioUI*>(ui.ShowUI(UIId::TestVedio, {}, record));
    Step();
    EXPECT_EQ(win->txtTime->text(), "1");
    Tap(win->GetButton("btn_ok"));
    Step(2);
    EXPECT_EQ(results, std::vector<bool>{false}) << "closed while counting";

    ui.ShowUI(UIId::TestVedio, {}, record);
    Step();
    EXPECT_EQ(win->txtTime->text(), "1") << "the count starts over";
    // The text reaches 0 before the count is over: at 1.5 s it shows 0 but the page is still the
    // first. Only the next second switches the page, and from then on the button reports true.
    StepSeconds(1.5f);
    EXPECT_EQ(win->txtTime->text(), "0");
    EXPECT_EQ(win->ctr->selectedIndex(), 0);
    StepSeconds(1);
    EXPECT_EQ(win->ctr->selectedIndex(), 1);
    Tap(win->GetButton("btn_ok"));
    Step(2);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(AdvertVideo, GoldFlightsSendTwentyPooledCoinsThatReturnOnceTheyArrive) {
    auto pool = std::make_unique<GoldPool>();
    // The manager takes over the pool on the next line, so this pointer is kept for reading its
    // counts and must not be used once the pool is replaced.
    GoldPool* coins = pool.get();
    EffectManager::I().SetGoldFlight(std::move(pool));
    EffectManager::I().InitGoldList(30);
    EXPECT_EQ(coins->idleCount(), 30u) << "made while loading";

    EffectManager::I().Fly({375, 900}, {100, 60});
    EXPECT_EQ(coins->activeCount(), 20u);
    EXPECT_EQ(coins->idleCount(), 10u);
    // Twenty more are needed and ten are idle, so ten are made: 40 in flight, none idle.
    EffectManager::I().Fly({375, 900}, {100, 60});
    EXPECT_EQ(coins->activeCount(), 40u) << "an empty pool makes more coins";
    EXPECT_EQ(coins->idleCount(), 0u);

    StepSeconds(GoldEffect::BURST_TIME + 1.5f);
    EXPECT_EQ(coins->activeCount(), 0u);
    // All 40 come back, including the ten made on demand, so the pool keeps the size it grew to.
    EXPECT_EQ(coins->idleCount(), 40u);
    int onRoot = 0;
    // The comparison adds 1 for each child on the coins' sorting order. Idle coins must be off the
    // root, not merely hidden there.
    for (GObject* child : GRoot::I().children()) onRoot += child->sortingOrder() == GoldEffect::SORTING_ORDER;
    EXPECT_EQ(onRoot, 0) << "arrived coins leave the root";
}

}  // namespace
