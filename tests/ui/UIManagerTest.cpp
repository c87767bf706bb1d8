/*
 * Drives the window manager through whole headless frames of 1/30 s and checks which windows are
 * open, what they show and what they log. The fixture rebuilds the scene, tables, saved data and
 * windows for each test, because the managers are singletons that outlive a test. A driver object
 * in the scene runs tweens, events and the UI loop each frame, so a show or hide asked for by a
 * test takes full effect only after some steps. Taps are injected as touches at an object's
 * centre, and log lines are collected so that tests can count them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/ClientData.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"
#include "server/LocalData.h"
#include "table/DataCache.h"
#include "ui/CommonPopUI.h"
#include "ui/CommonSpine.h"
#include "ui/CommonTip.h"
#include "ui/GuideUI.h"
#include "ui/LoadingUI.h"
#include "ui/MainUI.h"
#include "ui/UIManager.h"

namespace {

// The game's per-frame order for the UI: events, then the UI loop.
class UiLoopDriver : public Behaviour {
public:
    // The UI loop comes last, so windows that an event handler shows or hides in this frame are
    // dealt with in the same frame.
    void Update() override {
        Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
        QEventMgr::I().Update();
        UIManager::I().UILoop(Time::deltaTime(), Time::time(), Time::frameCount());
    }
};

class UI : public ::testing::Test {
protected:
    // The order matters. The tables and the cleared save come before any window, and the log
    // listener is added before the UI is built so that messages from its setup are counted too.
    void SetUp() override {
        Scene::I().Clear();
        Input::Reset();
        Time::Reset();
        Screen::SetDrawableSize(750, 1334);
        DataCache::I().LoadAllNow(MEGA_SOURCE_DIR "/data");
        SettingsStore::I().Clear();
        LocalData::I().Reset();
        _log = QLog::AddOnLog([this](const std::string& line, QLogLevel) { _lines.push_back(line); });
        GameObject::Create("loop")->AddComponent<UiLoopDriver>();
        UIManager::I().InitLoadingUI();
        // Called from SetUp and not from a constructor, so a derived fixture's override is the one
        // that runs.
        RegisterStandIns();
        UIManager::I().InitOtherAssets();
    }
    virtual void RegisterStandIns() {}
    // The log listener goes first because it captures this fixture. The manager lets go of its
    // windows before the root and the packages they were built from are removed.
    void TearDown() override {
        QLog::RemoveOnLog(_log);
        UIManager::I().Reset();
        GRoot::Destroy();
        UIPackage::RemoveAllPackages();
        UIPackage::ClearExtensions();
        QEventMgr::I().removeAllEvent();
        Scene::I().Clear();
    }
    // Twelve steps are 0.4 s, enough for a pop-up's 0.2 s zoom-out with room to spare.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) App::StepFrame(1.0 / 30);
    }
    // The touch goes through the normal hit test, so a covered or untouchable object does not get
    // it. Press and release need a frame each, which makes a tap two frames long.
    static void Tap(const GObject* o) {
        const Vector2 at = GObject::RootToScreen(o->LocalToGlobal({o->width() / 2, o->height() / 2}));
        Input::InjectTouch(0, TouchPhase::Began, at);
        Step();
        Input::InjectTouch(0, TouchPhase::Ended, at);
        Step();
    }
    // The text of the newest tip line on the tip window, empty when none plays.
    std::string LastTip() {
        GComponent* content = ui.GetUI(UIId::CommonTip)->contentPane();
        if (!content || content->children().empty()) return {};
        auto* line = dynamic_cast<GComponent*>(content->children().back());
        auto* text = line ? line->GetChildAs<GTextField>("txt_title") : nullptr;
        return text ? text->text() : std::string();
    }
    // Matches a part of the line, so whatever the log puts before or after the text does not
    // matter. Lines from the fixture's setup are counted as well.
    int CountLines(const std::string& text) const {
        return int(std::count_if(_lines.begin(), _lines.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    UIManager& ui = UIManager::I();
    std::vector<std::string> _lines;
    int _log = 0;
};

TEST_F(UI, AWindowClosedTwiceInOneFrameHidesOnce) {
    int callbacks = 0;
    ui.ShowPop("hello", [&](const std::any&) { ++callbacks; });
    Step(2);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::CommonPop));
    // The counter is static and shared by all windows. It goes up with an open pop-up and must
    // come back to 0, which a close handled twice would upset.
    EXPECT_EQ(UIWindow::BannerCounter, 1);
    EXPECT_FALSE(ui.CanShowPopMsg());

    // A button and a response handler both close it, and a hide-all comes on top.
    ui.HideUI(UIId::CommonPop);
    // All three requests come before a frame runs, so they meet in the close queue, where one
    // window may have just one entry. That is why the callback runs once.
    ui.GetUI(UIId::CommonPop)->CloseSelf();
    ui.HideAllUI();
    EXPECT_EQ(ui.closeQueueSize(), 1u);
    Step(12);  // the zoom-out takes 0.2 s
    EXPECT_FALSE(ui.CheckUIOpen(UIId::CommonPop));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(UIWindow::BannerCounter, 0);
    EXPECT_TRUE(ui.CanShowPopMsg());
}

// Covers a fixed text, a text with a number that has to be carried over (3001), and an English
// text that must pass through unchanged.
TEST_F(UI, ServerTextsShowInEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"金币不足", "Not enough gold"},
        {"道具 3001 不存在", "Item 3001 does not exist"},
        {"An English text stays as it is", "An English text stays as it is"}};
    for (const auto& [text, english] : cases) {
        ui.ShowPop(text);
        EXPECT_EQ(std::any_cast<CommonPopData>(ui.GetUI(UIId::CommonPop)->_initParam).content, english);
        // The pop-up has to be gone before the next case, since a window that is already shown
        // keeps its first parameter.
        ui.HideUI(UIId::CommonPop);
        Step(12);
    }
}

// Showing an open window returns the same object and ignores the new parameter. For the same
// reason a show cannot take back a hide queued earlier in the frame: the window still counts as
// open, and the queued close then runs.
TEST_F(UI, ShowingAShownWindowKeepsItsFirstParameterAndAHideThenShowInOneFrameStaysHidden) {
    UIWindow* pop = ui.ShowPop("first");
    EXPECT_EQ(ui.ShowPop("second"), pop);
    EXPECT_EQ(std::any_cast<CommonPopData>(pop->_initParam).content, "first");
    Step(2);
    ui.HideUI(UIId::CommonPop);
    ui.ShowPop("again");
    Step(12);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::CommonPop));
}

// Full screens whose own designs have not landed borrow a plain one, so the history can be walked.
class FullScreens : public UI {
protected:
    // The three ids share one simple design but have a window object each, so they open and close
    // separately. They are registered as UIType::Normal, the type the history is kept for.
    void RegisterStandIns() override {
        for (UIId id : {UIId::Monster, UIId::Upgrade, UIId::Egg})
            ui.RegisterUI(id, UIType::Normal, "Common", "CommonTip", std::make_unique<UIWindow>());
    }
};

// Monster, then Upgrade, which remembers Monster as the screen before it. The first back returns
// to Monster, and the second closes it and leaves the history empty.
TEST_F(FullScreens, BackWalksTheHistoryOfFullScreens) {
    ui.ShowUI(UIId::Monster);
    Step();
    ui.ShowUI(UIId::Upgrade);
    Step(2);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Monster));
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Upgrade));
    EXPECT_EQ(ui.GetUI(UIId::Upgrade)->_preUiId, UIId::Monster);
    ui.UIBack();
    Step(2);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Monster));
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Upgrade));
    ui.UIBack();
    Step(2);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Monster));
    EXPECT_TRUE(ui.history().empty());
}

TEST_F(FullScreens, AFullScreenClosesPopUpsOnlyWhenItReplacesAnotherFullScreen) {
    ui.ShowUI(UIId::Monster);
    ui.ShowPop("a");
    Step(2);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::CommonPop));  // no full screen was current before Monster
    // Egg replaces Monster, a full screen that is already current, so the pop-up left open above
    // goes too. The 12 frames give it time to zoom out.
    ui.ShowUI(UIId::Egg);
    Step(12);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::CommonPop));
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Monster));

    // A root screen closes full screens and pop-ups but not the spinner overlay.
    ui.ShowPop("b");
    ui.ShowUI(UIId::NetLoading);
    Step(2);
    ui.ShowUI(UIId::Loading);
    Step(12);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Egg));
    EXPECT_FALSE(ui.CheckUIOpen(UIId::CommonPop));
    EXPECT_TRUE(ui.CheckUIOpen(UIId::NetLoading));
}

// Asking for a missing button logs two different lines, one for the child and one for the button.
// Asking again adds neither, but the call still returns null each time.
TEST_F(UI, MissingElementsAreLoggedOnce) {
    UIWindow* setting = ui.ShowUI(UIId::Setting);
    Step();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->GetButton("btn_buy"), nullptr);
    EXPECT_EQ(setting->GetButton("btn_buy"), nullptr);
    EXPECT_EQ(setting->getController("state"), nullptr);
    EXPECT_EQ(CountLines("[SettingUI] has no Child named:[btn_buy]."), 1);
    EXPECT_EQ(CountLines("[SettingUI] has no button named:[btn_buy]."), 1);
    EXPECT_EQ(CountLines("[SettingUI] has no controller named:[state]."), 1);
    EXPECT_EQ(ui.GetUI(static_cast<UIId>(99)), nullptr);
    EXPECT_EQ(CountLines("cant find ui Unknown"), 1);
}

TEST_F(UI, AScreenWithoutADesignLogsItsErrorAndOpensNothing) {
    // Every screen of the game has its design: a window registered without one stands in.
    const UIId id = static_cast<UIId>(99);
    ui.RegisterUI(id, UIType::Normal, "NoSuchPackage", "NoSuchUI", std::make_unique<UIWindow>());
    int closed = 0;
    // The callback adds 1 for a call without a result and 10 for one with a result, so the total
    // tells both cases apart: exactly 1 means one call, with no data.
    EXPECT_EQ(ui.ShowUI(id, {}, [&](const std::any& data) { closed += data.has_value() ? 10 : 1; }), nullptr);
    EXPECT_FALSE(ui.CheckUIOpen(id));
    EXPECT_FALSE(ui.GetUI(id)->isShowing());
    EXPECT_EQ(closed, 0);  // not from inside the caller's own call
    // The close is reported from a later frame, so a caller can finish its own work after ShowUI
    // returns null before its callback runs.
    Step();
    EXPECT_EQ(closed, 1);  // but the flow waiting on the close goes on, with no result
    EXPECT_FALSE(ui.GetUI(id)->isShowing());
    EXPECT_TRUE(ui.history().empty());
    // The second failed show must not repeat the error, so the count below is 1 after two
    // attempts.
    ui.ShowUI(id);
    EXPECT_EQ(CountLines("Unknown cannot open: no design NoSuchUI in package NoSuchPackage"), 1);
}

TEST_F(UI, TheGuidePutsItsHoleOverTheTargetAndTheHandPlaysUntilItCloses) {
    auto* guide = dynamic_cast<GuideUI*>(ui.ShowUI(UIId::Guide, GuideParam(120, 300, 140, 96)));
    Step();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->hole, nullptr);
    ASSERT_NE(guide->spineObj, nullptr);
    EXPECT_FLOAT_EQ(guide->hole->x(), 120);
    EXPECT_FLOAT_EQ(guide->hole->y(), 300);
    EXPECT_FLOAT_EQ(guide->hole->width(), 140);
    EXPECT_FLOAT_EQ(guide->hole->height(), 96);
    EXPECT_FALSE(guide->touchable());  // the button under the hole still takes the tap
    // The hand's name and animation are checked only where its Spine resource exists. The hole's
    // position and size are checked in either case.
    if (Resources::Exists(City::RES_SPINE_GUIDE)) {
        EXPECT_EQ(guide->spineObj->spineName(), City::RES_SPINE_GUIDE);
        EXPECT_EQ(guide->spineObj->animationName(), "animation");
    }
    ui.HideUI(UIId::Guide);
    Step(2);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Guide));
    // The guide object outlives its closing, as the manager keeps it, so its Spine can still be
    // read here. An empty name shows that the animation was let go.
    EXPECT_TRUE(guide->spineObj->spineName().empty());
}

TEST_F(UI, TheMonsterListDesignHoldsRowsOfFourCells) {
    // Objects created straight from a URL have no parent, so the unique pointers own them and
    // delete them at the end of the test.
    std::unique_ptr<GObject> list(UIPackage::CreateObjectFromURL("ui://BottomList/BottomList"));
    auto* rows = list ? dynamic_cast<GComponent*>(list.get())->GetChildAs<GList>("list") : nullptr;
    ASSERT_NE(rows, nullptr);
    std::unique_ptr<GObject> row(UIPackage::CreateObjectFromURL("ui://BottomList/CellRow"));
    auto* cells = row ? dynamic_cast<GComponent*>(row.get())->GetChildAs<GList>("list") : nullptr;
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->numChildren(), 4);
    auto* cell = dynamic_cast<GButton*>(cells->GetChildAt(0));
    ASSERT_NE(cell, nullptr);
    // Code that picks a page by its number depends on these counts: two pages for "new" and three
    // for "state".
    for (auto [name, pages] : {std::pair{"new", 2}, std::pair{"state", 3}}) {
        Controller* c = cell->GetController(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->pageCount(), pages) << name;
    }
    EXPECT_NE(cell->GetTransition("touch"), nullptr);
}

TEST_F(UI, TheBannerFollowsOpenPopUpsWithItsTimer) {
    ui.ShowPop("a");
    Step(2);
    // The log line says that a banner has to be shown and is being requested. The one counted
    // after the hide says that it has to be closed and is hidden.
    EXPECT_EQ(CountLines("需要展示banner，请求显示"), 1);
    ui.HideUI(UIId::CommonPop);
    Step(12);
    EXPECT_EQ(CountLines("需要关闭banner，隐藏banner"), 1);
    // Reopened within the 3 s of the last request: no new request until the timer has run out.
    ui.ShowPop("b");
    Step(10);
    EXPECT_EQ(CountLines("需要展示banner，请求显示"), 1);
    // The second pop-up has been open since frame 14 or so. After 24 frames, or 0.8 s, the timer
    // still holds the request back; after 114 frames, or 3.8 s, the 3 s are over and the waiting
    // request goes out.
    Step(90);
    EXPECT_EQ(CountLines("需要展示banner，请求显示"), 2);
}

TEST_F(UI, TwoTipsInOneFramePlayOnTwoLines) {
    ui.ShowTip("one");
    ui.ShowTip("two");
    auto* tip = dynamic_cast<CommonTip*>(ui.GetUI(UIId::CommonTip));
    ASSERT_NE(tip, nullptr);
    // Two lines playing at once need two objects. The third tip comes after both have ended and
    // reuses one, so the pool stays at 2.
    EXPECT_EQ(tip->poolSize(), 2u);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::CommonTip));  // shown outside the manager's table
    Step(70);                                       // both lines end and go back to the pool
    ui.ShowTip("three");
    EXPECT_EQ(tip->poolSize(), 2u);
}

// The main screen builds the city scene once per process, so its checks share this one test.
TEST_F(UI, TheStartButtonLogsInOnceBothTheBarAndTheLoadingHaveEndedAndMainComesBackFromAFullScreen) {
    // Page 1 is the loading state and page 3 the one with the start button. Getting there needs
    // both the end of loading and the full bar, whichever comes last.
    ui.ShowUI(UIId::Loading);
    auto* loading = dynamic_cast<LoadingUI*>(ui.GetUI(UIId::Loading));
    Step(5);
    Controller* page = loading->getController("visible");
    EXPECT_EQ(page->selectedIndex(), 1);
    QEventMgr::I().dispatchEvent(GameEvent::LOAD_END);  // before the one-second bar is full
    Step(5);
    EXPECT_EQ(page->selectedIndex(), 1);
    // By now 40 frames, or 1.33 s, have passed, so the one-second bar is full. LOAD_END came long
    // before it and must have been remembered.
    Step(30);
    EXPECT_TRUE(loading->timeOK);
    EXPECT_EQ(page->selectedIndex(), 3);

    Tap(loading->GetButton("btn_start"));
    Step(3);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Main));
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Loading));
    EXPECT_NE(ClientData::I().CurCityId, 0);

    // A column button slides the main screen out for a full screen; back brings it in again.
    Step(40);
    // The slide-in has to be over before the main screen is sent out again, so the test stops here
    // if it is not.
    ASSERT_TRUE(MainUI::actionOver);
    Controller* slid = ui.GetUI(UIId::Main)->getController("visible");
    ASSERT_NE(slid, nullptr);
    MainUI::ShowUIByHideMain(UIId::Monster);
    Step(60);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Monster));
    ui.UIBack();
    Step(60);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Main));
    // Page 0 together with IsHide being false means that the main screen is back in place, and
    // actionOver that no slide is still running.
    EXPECT_EQ(slid->selectedIndex(), 0);
    EXPECT_FALSE(MainUI::IsHide);
    EXPECT_TRUE(MainUI::actionOver);
}

}  // namespace
