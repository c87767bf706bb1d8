// The double reward by video, through the advert manager and the desktop advert stand-in whose
// countdown overlay the UI draws.
#include "HudRewardFixture.h"

#include "ui/ProgressReward.h"

namespace {

class AdvertVideo : public HudRewardTest {
protected:
    DesktopAdLayer* Layer() const
    {
        for (GObject* child : GRoot::I().children())
            if (auto* layer = dynamic_cast<DesktopAdLayer*>(child)) return layer;
        return nullptr;
    }
    UIWindow* OpenReward()
    {
        LogInAndFinishARun(150);
        _goldAfterRun = ClientData::I().Gold;
        UIWindow* win = ui.ShowUI(UIId::ProgressReward, _battleOver);
        Step(10);
        return win;
    }
    int64_t _goldAfterRun = 0;
};

TEST_F(AdvertVideo, AWatchedVideoDoublesTheGoldOnceEvenWhenTheButtonIsTappedTwice)
{
    UIWindow* win = OpenReward();
    DesktopAdLayer* layer = Layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->banner->visible()) << "a pop-up is open: the banner strip shows";

    // Two taps in one frame; later ones land on the video's overlay, which takes every touch.
    EventContext click;
    win->GetButton("btn_double_recive")->onClick.Call(click);
    win->GetButton("btn_double_recive")->onClick.Call(click);
    Step();
    EXPECT_TRUE(layer->video->visible());
    EXPECT_EQ(layer->countText->text(), "1");
    Tap(win->GetButton("btn_double_recive"));

    StepSeconds(VIDEO_SECONDS + 0.5f);
    EXPECT_FALSE(layer->video->visible());
    Step(20);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::ProgressReward));
    EXPECT_EQ(ClientData::I().Gold, _goldAfterRun + 150);
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 1);
    EXPECT_EQ(Count(GameEvent::GAME_RESET), 1);
}

TEST_F(AdvertVideo, AVideoClosedEarlyPaysNothingAndTheRewardCanStillBeTaken)
{
    UIWindow* win = OpenReward();
    Tap(win->GetButton("btn_double_recive"));
    DesktopAdLayer* layer = Layer();
    ASSERT_TRUE(layer->video->visible());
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
    EXPECT_EQ(ClientData::I().Gold, _goldAfterRun);
    EXPECT_EQ(Count(GameEvent::GAME_RESET), 1);
}

}  // namespace
