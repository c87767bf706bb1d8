// The debug panel on the headless engine: reached by F12, a three-finger long press and the
// entry button of the tap counters; its switches, GM commands, log view and way back to login.
#include "ui/HudRewardFixture.h"

#include <thread>

#include "core/QStorage.h"
#include "debug/DebugBoxButton.h"
#include "debug/DebugEntry.h"
#include "debug/DebugMgr.h"
#include "debug/DebugUI.h"
#include "debug/GMNode.h"
#include "debug/LogPrint.h"
#include "ui/CommonTip.h"
#include "ui/LoadingUI.h"

namespace {

// Puts the debug entry into the HUD fixture's scene and works the panel as a player would, through
// keys, touches and taps, so the checks cover the panel's own handlers.
class DebugPanel : public HudRewardTest {
protected:
    void SetUp() override {
        // Hooked in before the base SetUp, so the hook is already in place for the screens which
        // that call brings up.
        DebugMgr::HookIntoScreens();
        HudRewardTest::SetUp();
        GameObject::Create("debug")->AddComponent<DebugEntry>();
    }

    // Null when no panel is shown, since a dynamic_cast of null stays null. The tests use that as
    // their check for a closed panel.
    DebugUI* Panel() const { return dynamic_cast<DebugUI*>(ui.GetShownUI(UIId::Debug)); }
    // F12 toggles the panel, so the key is pressed only when none is shown; a press on an open
    // panel would close it.
    DebugUI* OpenPanel() {
        if (!Panel()) PressF12();
        return Panel();
    }
    // Holds the key for one frame, releases it, and gives the panel twelve more frames to open or
    // close before the caller looks.
    static void PressF12() {
        Input::InjectKey(Key::F12, true);
        Step();
        Input::InjectKey(Key::F12, false);
        Step(12);
    }
    // Needs an open panel. A list child of another type goes in as null instead of being skipped,
    // so index i stays the i-th entry of the list.
    std::vector<DebugBoxButton*> Switches() const {
        std::vector<DebugBoxButton*> out;
        auto* options = Panel()->contentPane()->GetChildAs<GComponent>("debugOptions");
        for (GObject* child : options->GetChildAs<GComponent>("list")->children())
            out.push_back(dynamic_cast<DebugBoxButton*>(child));
        return out;
    }
    // Needs an open panel. The command goes through the real text field and send button, and the
    // two frames leave time for the answer and its tip.
    void SendGM(const std::string& command) {
        Panel()->gmNode->txtInput->SetText(command);
        Tap(Panel()->gmNode->sendBtn);
        Step(2);
    }
    // The texts of the tips now on screen.
    std::vector<std::string> Tips() const {
        std::vector<std::string> out;
        // Hidden lines are skipped, so the size of the result can be compared before and after a
        // command.
        for (GObject* line : ui.GetUI(UIId::CommonTip)->contentPane()->children())
            if (auto* view = dynamic_cast<GComponent*>(line); view && view->visible())
                if (auto* text = view->GetChildAs<GTextField>("txt_title")) out.push_back(text->text());
        return out;
    }
    bool TipShown(const std::string& text) const {
        auto tips = Tips();
        return std::find(tips.begin(), tips.end(), text) != tips.end();
    }
};

TEST(DebugMgr, SwitchesAreStoredUnderTheirKeysAndTheEmptyKeyDoesNothing) {
    // The loop below expects each switch to read false first, which a value stored earlier would
    // break.
    SettingsStore::I().Clear();
    const std::pair<DebugType, const char*> keys[] = {{DebugType::AdTestMode, "AdTestMode"},
                                                      {DebugType::OpenProfile, "OpenProfile"},
                                                      {DebugType::InputAccount, "InputAccount"},
                                                      {DebugType::SetResolution, "SetResolution"},
                                                      {DebugType::None, ""},
                                                      {DebugType(7), ""}};
    std::vector<std::string> lines;
    const int log = QLog::AddOnLog([&](const std::string& line, QLogLevel) { lines.push_back(line); });
    for (auto [type, key] : keys) {
        EXPECT_EQ(DebugMgr::GetKeyByType(type), key);
        EXPECT_FALSE(DebugMgr::CheckDebug(type)) << key;
        // With a key the value goes from false to true. With an empty key, for None and the
        // unlisted value 7, the call stores nothing and CheckDebug stays false.
        DebugMgr::SetDebugValue(type, true);
        EXPECT_EQ(DebugMgr::CheckDebug(type), *key != 0) << key;
    }
    // The listener goes before OpenProfile is switched off again; that call could otherwise add to
    // the four lines counted below.
    QLog::RemoveOnLog(log);
    DebugMgr::SetDebugValue(DebugType::OpenProfile, false);  // the overlay goes off again
    EXPECT_TRUE(QStorage::I().getBool("AdTestMode"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Debug 设置 InputAccount 状态 True"), 1);
    EXPECT_EQ(lines.size(), 4u);  // nothing for the empty key
}

TEST_F(DebugPanel, F12OpensThePanelWithTheStoredSwitchesInOrderAndClosesIt) {
    // Stored before the panel opens, so the switch at index 2 has to pick its state up from
    // storage.
    QStorage::I().setBool("InputAccount", true);
    ASSERT_NE(OpenPanel(), nullptr);
    const auto switches = Switches();
    ASSERT_EQ(switches.size(), 4u);
    const std::vector<std::string> titles = {"AdTestMode", "OpenProfile", "InputAccount", "SetResolution"};
    for (size_t i = 0; i < switches.size(); ++i) {
        ASSERT_NE(switches[i], nullptr);
        EXPECT_EQ(switches[i]->title(), titles[i]);
        EXPECT_EQ(switches[i]->selected(), i == 2) << titles[i];
    }
    // A tap flips the stored value: index 0 goes from unset to true, index 2 from the true set
    // above to false.
    Tap(switches[0]);
    EXPECT_TRUE(QStorage::I().getBool("AdTestMode"));
    Tap(switches[2]);
    EXPECT_FALSE(QStorage::I().getBool("InputAccount"));
    EXPECT_TRUE(switches[0]->selected());  // the switches are not one choice of a list

    PressF12();
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(DebugPanel, ThreeFingersHeldForASecondOpenThePanel) {
    for (int finger = 1; finger <= 3; ++finger)
        Input::InjectTouch(finger, TouchPhase::Began, {100.0f * float(finger), 600});
    // The limit is counted at 30 frames a second: the first check falls 5 frames short of it, and
    // the 20 frames after that pass it by 15.
    Step(int(DebugMgr::LONG_PRESS_SECONDS * 30) - 5);
    EXPECT_EQ(Panel(), nullptr);
    Step(20);
    EXPECT_NE(Panel(), nullptr);
    for (int finger = 1; finger <= 3; ++finger)
        Input::InjectTouch(finger, TouchPhase::Ended, {100.0f * float(finger), 600});
    Step();
}

TEST_F(DebugPanel, GMCommandsAnswerWithTipsAndAddGoldAddsGold) {
    NetUtils::AccountLogin("gm-test");
    Step(2);
    // Read after the login, so the sum is measured from this account's own balance.
    const int64_t gold = ServerGold();
    ASSERT_NE(OpenPanel(), nullptr);

    SendGM("addGold 500");
    EXPECT_EQ(ServerGold(), gold + 500);
    // The server's balance and the client's copy are checked apart, because the answer has to
    // update the client too.
    EXPECT_EQ(ClientData::I().Gold, gold + 500);
    EXPECT_TRUE(TipShown("[ addGold 500 ] 操作成功"));

    SendGM("stomp 1");
    EXPECT_TRUE(TipShown("[ stomp 1 ] GM指令不存在"));
    SendGM("addItem");
    EXPECT_TRUE(TipShown("[ addItem ] 输入道具id为空"));

    // A command that was sent would bring an answer tip besides the empty-input tip, so the count
    // would rise by two instead of one.
    const auto before = Tips().size();
    SendGM("");
    EXPECT_TRUE(TipShown(GMNode::EMPTY_TIP));
    EXPECT_EQ(Tips().size(), before + 1);  // the tip alone: nothing was sent
}

TEST_F(DebugPanel, BackToLoginKeepsTheUserUnlessTheWipeToggleIsOn) {
    // Both rounds use the same account. Each compares with the balance read just before leaving,
    // so gold kept from the first round does not disturb the second.
    for (bool wipe : {false, true}) {
        SCOPED_TRACE(wipe ? "wipe" : "keep");
        NetUtils::AccountLogin(LoadingUI::FIXED_ACCOUNT);
        Step(2);
        NetUtils::SendGM("addGold 700");
        Step(2);
        const int64_t gold = ServerGold();
        ASSERT_NE(OpenPanel(), nullptr);
        Panel()->clearBtn->SetSelected(wipe);
        Tap(Panel()->contentPane()->GetChild("btn_back_login"));
        Step(15);
        EXPECT_EQ(Panel(), nullptr);
        auto* loading = dynamic_cast<LoadingUI*>(ui.GetShownUI(UIId::Loading));
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getController("visible")->selectedIndex(), 3);  // straight to START

        // The balance can be compared only after logging in again, so the test goes through the
        // start button first.
        Tap(loading->contentPane()->GetChild("btn_start"));
        Step(3);
        ASSERT_TRUE(ui.CheckUIOpen(UIId::Main));
        if (wipe) EXPECT_LT(ServerGold(), gold);
        else EXPECT_EQ(ServerGold(), gold);
    }
}

TEST_F(DebugPanel, InputAccountMakesTheLoginScreenAskForTheLastAccount) {
    QStorage::I().setString("megastompers_account", "alice");
    ASSERT_NE(OpenPanel(), nullptr);
    // Index 2 is InputAccount, in the order checked by the F12 test. The tap turns it on, and the
    // login screen then stops at page 2 with the text field instead of page 3.
    Tap(Switches()[2]);
    Tap(Panel()->contentPane()->GetChild("btn_back_login"));
    Step(15);
    auto* loading = dynamic_cast<LoadingUI*>(ui.GetShownUI(UIId::Loading));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getController("visible")->selectedIndex(), 2);
    EXPECT_EQ(loading->GetTextInput("txt_input")->text(), "alice");
}

TEST_F(DebugPanel, TheEntryButtonShowsOnlyOnceBothCountersReachTwenty) {
    // One counter at the limit and the other one short of it creates no button at all. The second
    // call has one counter above the limit, so reaching it is enough and an exact match is not
    // needed.
    DebugMgr::CheckTapCounters(DebugMgr::DEBUG_TAPS, DebugMgr::DEBUG_TAPS - 1);
    EXPECT_EQ(DebugMgr::debugBtn, nullptr);
    DebugMgr::CheckTapCounters(DebugMgr::DEBUG_TAPS + 5, DebugMgr::DEBUG_TAPS);
    ASSERT_NE(DebugMgr::debugBtn, nullptr);
    EXPECT_TRUE(DebugMgr::debugBtn->visibleInHierarchy());
    // Measured in global coordinates, so the offsets of the button's parents count as well.
    const Rect box =
        DebugMgr::debugBtn->LocalToGlobalRect({0, 0, DebugMgr::debugBtn->width(), DebugMgr::debugBtn->height()});
    EXPECT_LT(box.x, 100);  // top left
    EXPECT_LT(box.y, 100);
    Tap(DebugMgr::debugBtn);
    Step(10);
    EXPECT_NE(Panel(), nullptr);
    ui.ShowUI(UIId::Loading);  // the loading screen hides it again
    Step(10);
    EXPECT_FALSE(DebugMgr::debugBtn->visible());
}

TEST_F(DebugPanel, TheLogViewTakesWorkerLinesOnTheMainThreadAndKeepsTheLastOnes) {
    ASSERT_NE(OpenPanel(), nullptr);
    LogPrint* view = Panel()->logPrint;
    ASSERT_NE(view, nullptr);
    // Drops the lines logged while the panel opened; otherwise the view would not be empty after
    // the worker has run.
    view->Clear();
    std::thread worker([] {
        for (int i = 0; i < 400; ++i) QLog::Log("worker line {0}", i);
    });
    // Joined before the check, so all 400 lines are already logged and an empty view means that
    // they wait for the next frame.
    worker.join();
    EXPECT_TRUE(view->lines().empty());  // nothing reaches the view off the main thread
    Step();
    ASSERT_EQ(view->lines().size(), LogPrint::MAX_LINES);
    // Of the 400 lines the last 300 stay, so the first one left is number 400 - 300 = 100.
    EXPECT_EQ(view->lines().front(), "worker line 100");
    EXPECT_EQ(view->lines().back(), "worker line 399");
    const std::string& shown = view->logLabel->text();
    EXPECT_TRUE(shown.ends_with("worker line 399"));
    // Lines joined by breaks hold one break fewer than lines, so the label shows VISIBLE_LINES of
    // them and not the whole store.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), LogPrint::VISIBLE_LINES - 1);
}

}  // namespace
