// What the main screen opens by itself while it is up: pending messages one at a time, the
// guide steps, the egg guide over the egg button and the rating prompt.
#include "HudRewardFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/Util.h"
#include "engine/Resources.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "server/S2CResponses.h"
#include "table/GameCfg.h"
#include "ui/BattleBar.h"
#include "ui/CommonSpine.h"
#include "ui/GuideUI.h"
#include "ui/MainUI.h"
#include "ui/NewCityTip.h"

namespace {

// Adds a login and an opened main screen to the reward fixture. Tests then set ClientData fields
// directly and step frames to see what the screen does by itself.
class MainScreen : public HudRewardTest {
protected:
    // A logged-in player past the first guide, far enough for the side columns to show.
    void LogIn(int farthestCity = 2003) {
        // The listener has to be in place before the login is sent, as it copies the answer into
        // ClientData.
        QEventMgr::I().addEvent(GameEvent::NetLoginRep, this, QEventCallback1([](const QEventArgPtr& arg) {
                                    if (const auto* rep = QEventCast<S2CLoginResponse>(arg))
                                        ClientData::I().InitNetData(*rep);
                                }));
        NetUtils::AccountLogin("main-test");
        Step(2);
        ClientData& cd = ClientData::I();
        // These fields are set after the login answer has been applied, so that the answer cannot
        // overwrite them.
        cd.GuideOver = true;
        cd.FarestCityId = farthestCity;
        cd.ShowLikeTime = 2;  // no rating prompt unless a test asks for one
    }
    MainUI* ShowMain() {
        auto* main = dynamic_cast<MainUI*>(ui.ShowUI(UIId::Main));
        // Taps and automatic windows depend on the show action being over, so tests get the screen
        // back only once it has finished.
        StepSeconds(1);  // the show action
        EXPECT_TRUE(MainUI::actionOver);
        return main;
    }
    static DataMsgInfo Msg(int id, PropertyType type, int etcId) {
        DataMsgInfo msg;
        msg.id = id;
        msg.proType = type;
        msg.etcId = etcId;
        return msg;
    }
    // The second of frames lets the window finish closing and gives the main screen time to open
    // whatever it has waiting.
    void CloseAndStep(UIId id) {
        ui.HideUI(id);
        StepSeconds(1);
    }
};

TEST_F(MainScreen, PendingMessagesOpenOneAtATimeAndOnlyWhileNoPopUpIsOpen) {
    LogIn();
    ShowMain();
    ui.ShowPop("busy");
    ClientData& cd = ClientData::I();
    // The item message stands first in the list, yet it must neither open a window nor hold up the
    // city and the egg behind it.
    cd.msgInfoList = {Msg(101, PropertyType::Tool, 3001), Msg(102, PropertyType::City, 2001),
                      Msg(103, PropertyType::Egg, 4006)};
    StepSeconds(1);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewCityTip)) << "a pop-up is open";
    CloseAndStep(UIId::CommonPop);

    EXPECT_TRUE(ui.CheckUIOpen(UIId::NewCityTip)) << "the city comes first";
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewMonsterTip));
    CloseAndStep(UIId::NewCityTip);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::NewMonsterTip)) << "then the egg";
    CloseAndStep(UIId::NewMonsterTip);

    // Every message is taken off the list once it has been handled, so none can open its window
    // again.
    EXPECT_TRUE(cd.msgInfoList.empty()) << "the item message is read without a window";
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewCityTip));
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewMonsterTip));
}

TEST_F(MainScreen, NewsWaitsForTheRunToEnd) {
    LogIn();
    ShowMain();
    ClientData::I().msgInfoList = {Msg(104, PropertyType::City, 2001)};
    // Only the status is changed; the main screen stays shown, so the status alone has to hold the
    // message back.
    BattleMgr::I().Status = BattleStatus::RUNNING;
    StepSeconds(1);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewCityTip)) << "no pop-up over a run";
    BattleMgr::I().Status = BattleStatus::PREPARE;
    StepSeconds(1);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::NewCityTip));
}

TEST_F(MainScreen, TheNewCityPopUpShowsTheNextCityOrThatThereIsNone) {
    LogIn();
    struct Case {
        int city;
        int page;
        const char* cleared;
        const char* next;
        const char* icon;
    };
    // The message names the city just cleared. City 2001 shows 1 as cleared and 2 as next, with
    // the second city's icon; 2011 has no city after it, so it takes the last page and its next
    // fields are not checked.
    for (const Case& c : {Case{2001, NewCityTip::NEXT_PAGE, "1", "2", "icon/city/c2_unlock"},
                          Case{2011, NewCityTip::LAST_PAGE, "11", nullptr, nullptr}}) {
        UIWindow* tip = ui.ShowUI(UIId::NewCityTip, Msg(7, PropertyType::City, c.city));
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getController("c1")->selectedIndex(), c.page) << c.city;
        EXPECT_EQ(tip->GetTextField("txt_white_id")->text(), c.cleared) << c.city;
        if (c.next) {
            EXPECT_EQ(tip->GetTextField("txt_gray_id")->text(), c.next) << c.city;
            EXPECT_EQ(tip->GetLoader("icon_city")->url(), c.icon) << c.city;
        }
        CloseAndStep(UIId::NewCityTip);
    }
}

TEST_F(MainScreen, TheGoButtonChangesToTheNextCityAndCloses) {
    LogIn();
    ASSERT_EQ(ClientData::I().CurCityId, 2001);
    // Opens every city first, so that the change to the next one is not refused for being locked.
    NetUtils::SendGM("openAllCity");
    std::vector<int> changedTo;
    QEventMgr::I().addEvent(GameEvent::NetChangeCityRep, this, QEventCallback1([&](const QEventArgPtr& arg) {
                                // Refused changes carry a non-zero result and are left out, so the
                                // list holds successful changes only.
                                if (const auto* rep = QEventCast<S2CChangeCityResponse>(arg); rep && rep->result == 0)
                                    changedTo.push_back(rep->cityId);
                            }));
    Step(2);
    UIWindow* tip = ui.ShowUI(UIId::NewCityTip, Msg(8, PropertyType::City, 2001));
    StepSeconds(1);
    Tap(tip->GetButton("btn_go"));
    StepSeconds(1);
    // Comparing the whole list proves that one tap made exactly one change, from the cleared 2001
    // to 2002.
    EXPECT_EQ(changedTo, std::vector<int>{2002});
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewCityTip));
}

TEST_F(MainScreen, TheRatingPromptWaitsForItsCityAndRuns) {
    struct Case {
        int shownTimes, runs, farthest;
        bool prompt;
    };
    const Case cases[] = {
        {0, 1, 2003, true},                        // first prompt from the third city
        {0, 1, 2002, false},                       // not far enough
        {0, 0, 2003, false},                       // no run counted
        {1, 1, 2004, false},                       // the second prompt waits for the fifth city
        {1, 1, 2005, true},  {2, 9, 2011, false},  // asked twice already
    };
    LogIn();
    // Asked directly: the screen, when up, asks every frame and the prompt's own answer from the
    // server would change the counts between cases.
    auto* main = dynamic_cast<MainUI*>(ui.GetUI(UIId::Main));
    // GetUI hands over the window without showing it, which is why its own per-frame check stays
    // out of the way.
    ASSERT_NE(main, nullptr);
    for (const Case& c : cases) {
        ClientData& cd = ClientData::I();
        cd.ShowLikeTime = c.shownTimes;
        cd.ShowLikePlayNum = c.runs;
        cd.FarestCityId = c.farthest;
        main->CheckLike();
        EXPECT_EQ(ui.CheckUIOpen(UIId::Like), c.prompt) << c.shownTimes << " " << c.runs << " " << c.farthest;
        // Runs after cases without a prompt too, so no window is left open that could answer for
        // the next case.
        CloseAndStep(UIId::Like);
    }
}

// A stand-in design of the egg screen, first among the resource roots while it lives.
struct EggScreenDesign {
    // The new directory goes in front of the existing roots, so a lookup of Egg.json finds this
    // one first. The temporary stream closes the file at the end of its statement, before the
    // roots change.
    EggScreenDesign() {
        std::filesystem::create_directories(dir / "ui");
        std::ofstream(dir / "ui" / "Egg.json") << R"({"components": {"EggUI": {"size": [750, 1334]}}})";
        auto roots = Resources::Roots();
        roots.insert(roots.begin(), dir);
        Resources::SetRoots(roots);
    }
    // The roots are put back before the directory is deleted, so no root ever points at a missing
    // directory.
    ~EggScreenDesign() {
        Resources::ResetRoots();
        std::filesystem::remove_all(dir);
    }
    // The process id in the name keeps test processes running side by side from deleting each
    // other's files. As a member it is ready before the constructor body uses it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mega_egg_" + std::to_string(::getpid()));
};

TEST_F(MainScreen, TheEggGuidePointsAtTheEggButtonWhileTheColumnsShow) {
    EggScreenDesign design;
    LogIn();
    EggInfo egg;
    egg.id = 4006;
    // An egg marked as new, with the first guide over, is what makes the main screen open the egg
    // guide.
    egg.isNew = true;
    ClientData::I().eggList = {egg};
    MainUI* main = ShowMain();
    Step(2);
    auto* guide = dynamic_cast<GuideUI*>(ui.GetShownUI(UIId::Guide));
    ASSERT_NE(guide, nullptr);
    auto* column = dynamic_cast<GComponent*>(main->GetChildByName("left_node"));
    const GObject* eggBtn = column->GetChild("btn_egg");
    // The button's position is relative to its column, so the column's own offset is added to get
    // the place of the hole on the screen.
    EXPECT_FLOAT_EQ(guide->hole->x(), column->x() + eggBtn->x());
    EXPECT_FLOAT_EQ(guide->hole->y(), column->y() + eggBtn->y());
    EXPECT_FLOAT_EQ(guide->hole->width(), eggBtn->width());

    ui.ShowUI(UIId::Setting);
    Step(2);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Guide)) << "a pop-up covers the main screen: the guide waits";
    CloseAndStep(UIId::Setting);
    Step(2);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Guide)) << "back once the pop-up is closed";

    main->playHideAction(nullptr, true);
    StepSeconds(1);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Guide)) << "the guide goes with the sliding screen";
}

TEST_F(MainScreen, TheSecondGuideStepShowsTheHandUntilTheGuideAnswers) {
    if (!Resources::Exists(City::RES_SPINE_GUIDE)) GTEST_SKIP() << "no generated art";
    LogIn();
    ClientData& cd = ClientData::I();
    cd.GuideOver = false;
    // Index 1 is the second step and selects page 2 of the guide controller; page 0 means that no
    // step is shown.
    cd.GuideIndex = 1;
    MainUI* main = ShowMain();
    EXPECT_EQ(main->getController("guide")->selectedIndex(), 2);
    ASSERT_NE(main->_commonSpine, nullptr);
    EXPECT_EQ(main->_commonSpine->spineName(), City::RES_SPINE_GUIDE);

    NetUtils::Guide(0);
    Step(2);
    EXPECT_EQ(main->getController("guide")->selectedIndex(), 0);
    // The spine object stays in the screen; only its animation is unloaded, which leaves the name
    // empty.
    EXPECT_TRUE(main->_commonSpine->spineName().empty());
}

TEST_F(MainScreen, TheSideColumnsStayHiddenInTheFirstCityAfterEveryShowAction) {
    for (const auto& [farthest, shown] : {std::pair{2001, false}, std::pair{2002, true}}) {
        LogIn(farthest);
        MainUI* main = ShowMain();
        // The second pass comes after a full hide and show, which must not make the columns
        // visible again for a player still in city 2001.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(main->GetChildByName("left_node")->visible(), shown) << farthest << " pass " << pass;
            EXPECT_EQ(main->GetChildByName("right_node")->visible(), shown) << farthest << " pass " << pass;
            main->playHideAction(nullptr, true);
            StepSeconds(1);
            main->playShowAction(nullptr);
            StepSeconds(1);
        }
        CloseAndStep(UIId::Main);
    }
}

TEST_F(MainScreen, ABackgroundTapStartsARunOnlyOnceTheScreenIsInAndAResetBringsItBack) {
    LogIn();
    std::vector<int> starts;
    int startAnswers = 0;
    // Answers and starts are counted apart: the first shows that the server was asked, the second
    // that the game was told to start and with which run number.
    QEventMgr::I().addEvent(GameEvent::NetBattleStartRep, this, QEventCallback0([&] { ++startAnswers; }));
    QEventMgr::I().addEvent(GameEvent::GAME_START, this, QEventCallback1([&](const QEventArgPtr& a) {
                                if (const int* times = QEventValue<int>(a)) starts.push_back(*times);
                            }));
    // ShowMain is not used here because it waits for the show action to end, and the first tap has
    // to fall inside it.
    auto* main = dynamic_cast<MainUI*>(ui.ShowUI(UIId::Main));
    Step();
    Tap(main->GetButton("btn_bg"));  // the show action still runs
    StepSeconds(1);
    EXPECT_EQ(startAnswers, 0) << "a run that cannot start is not counted";

    Tap(main->GetButton("btn_bg"));
    StepSeconds(1);
    EXPECT_EQ(startAnswers, 1);
    EXPECT_EQ(starts, std::vector<int>{1}) << "the first run of a new player";
    EXPECT_TRUE(MainUI::IsHide);
    EXPECT_EQ(main->getController("bg")->selectedIndex(), 1);
    EXPECT_EQ(main->getController("visible")->selectedIndex(), 1);

    // The reset must undo everything the start changed: the hide flag and both controllers return
    // to their first values, and the show action runs to its end again.
    QEventMgr::I().dispatchEvent(GameEvent::GAME_RESET);
    StepSeconds(1);
    EXPECT_FALSE(MainUI::IsHide);
    EXPECT_TRUE(MainUI::actionOver);
    EXPECT_EQ(main->getController("bg")->selectedIndex(), 0);
    EXPECT_EQ(main->getController("visible")->selectedIndex(), 0);
}

TEST_F(MainScreen, AFailedStartShowsItsErrorAndLeavesTheScreenIn) {
    LogIn();
    MainUI* main = ShowMain();
    int starts = 0;
    QEventMgr::I().addEvent(GameEvent::GAME_START, this, QEventCallback0([&] { ++starts; }));
    // The answer is built by hand and dispatched directly, so the failure does not depend on the
    // state of the local server.
    auto failed = std::make_shared<S2CBattleStartResponse>();
    failed->result = 1;
    failed->errMsg = "no stomping today";
    QEventMgr::I().dispatchEvent(GameEvent::NetBattleStartRep, failed);
    StepSeconds(1);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::CommonPop));
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(MainUI::IsHide);
    EXPECT_EQ(main->getController("bg")->selectedIndex(), 0);
}

TEST_F(MainScreen, TheBottomPanelShowsTheCurrentLevelsPriceMarksWhatGoldCoversAndDimsTheRest) {
    LogIn();
    MainUI* main = ShowMain();
    auto* bottom = dynamic_cast<GComponent*>(main->GetChildByName("bottom_node"));
    ASSERT_NE(bottom, nullptr);
    auto* tabs = bottom->GetChildAs<GList>("list_tab");
    ASSERT_NE(tabs, nullptr);
    auto text = [&](const char* name) { return bottom->GetChildAs<GTextField>(name)->text(); };
    // Tab 0 is speed and tab 1 is strength; the mark is the tab's tip child.
    auto mark = [&](int tab) { return dynamic_cast<GComponent*>(tabs->GetChildAt(tab))->GetChild("tip")->visible(); };
    const int speed = static_cast<int>(EvolutionType::Speed), strength = static_cast<int>(EvolutionType::Strength);
    // The row found is used without a check, so the type and level asked for must exist in the
    // table.
    auto cost = [](int type, int level) {
        return DataCache::I()
            .GetTableData<TableUpgrade>([&](const TableUpgrade& r) { return r.type == type && r.level == level; })
            ->cost;
    };
    // The highest speed level is read from the table, so the last case keeps testing the top when
    // rows are added.
    int top = 0;
    for (const TableUpgrade& r : DataCache::I().GetTable<TableUpgrade>())
        if (r.type == speed) top = std::max(top, r.level);

    struct Case {
        int speedLevel;
        int64_t gold;
        const char* lv;
        int lvPage;
        bool speedMark;
        bool dimmed;  // the price is not covered
    };
    ClientData& cd = ClientData::I();
    const int64_t firstCost = int64_t(cost(speed, 1));
    // Each price is tried with exactly enough gold and with one less: equal gold gives the mark,
    // one short dims the price. At the top level even a billion gold gives no mark, and nothing is
    // dimmed as there is nothing left to buy.
    for (const Case& c : {Case{0, firstCost, "0", 0, true, false}, Case{0, firstCost - 1, "0", 0, false, true},
                          Case{3, int64_t(cost(speed, 3)), "3", 0, true, false},
                          Case{3, int64_t(cost(speed, 3)) - 1, "3", 0, false, true},
                          Case{top, 1'000'000'000, nullptr, 1, false, false}}) {
        cd.upgradeDic.Set(speed, c.speedLevel);
        cd.upgradeDic.Set(strength, 0);
        cd.Gold = c.gold;
        QEventMgr::I().dispatchEvent(GameEvent::UIUpdateGold);
        Step(2);
        const std::string at = "speed level " + std::to_string(c.speedLevel) + ", gold " + std::to_string(c.gold);
        // Level 0 has no price of its own and shows that of level 1; from there on the price is
        // that of the current level, so level 3 shows the row of level 3.
        EXPECT_EQ(text("txt_cost"), Util::NumberToString(cost(speed, std::max(1, c.speedLevel)))) << at;
        if (c.lv) {
            EXPECT_EQ(text("txt_lv"), c.lv) << at;
        }
        if (c.speedLevel == 0) {
            EXPECT_EQ(text("txt_value"), "+0%") << at;
        }
        EXPECT_EQ(bottom->GetController("lv")->selectedIndex(), c.lvPage) << at;
        EXPECT_EQ(mark(0), c.speedMark) << at;
        // Strength stays at level 0, so its mark depends only on whether the gold covers its first
        // price.
        EXPECT_EQ(mark(1), c.gold >= int64_t(cost(strength, 1))) << at;
        for (const char* part : {"btn_next", "txt_cost"})
            EXPECT_EQ(bottom->GetChild(part)->grayed(), c.dimmed) << part << ", " << at;
    }
}

TEST_F(MainScreen, TheBattleBarShowsTheBestDistanceOfTheFarthestCityOnly) {
    LogIn();
    ClientData& cd = ClientData::I();
    const TableMap* first = DataCache::I().GetById<TableMap>(2001);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(cd.cityDic.empty());
    cd.cityDic[0].hisDistance = first->distance / 4;
    cd.FarestCityId = cd.CurCityId = 2001;
    MainUI* main = ShowMain();
    auto* bar = dynamic_cast<BattleBar*>(main->GetChildByName("battle_bar"));
    ASSERT_NE(bar, nullptr) << "the main screen's bar is the run's progress bar";
    // The bar is a percentage of the city's length: with a length of 1000 and a best of 250 it
    // would stand at 25.
    EXPECT_FLOAT_EQ(bar->value(), float(first->distance / 4 * 100 / first->distance));
    ASSERT_NE(bar->barHead, nullptr);
    EXPECT_GT(bar->barHead->x(), 0) << "the head marks the best distance";

    // The current city stays 2001 while the farthest moves on to 2003, so the same bar now
    // describes a city already passed.
    cd.FarestCityId = 2003;
    QEventMgr::I().dispatchEvent(GameEvent::UIUpdateCity);
    Step(2);
    EXPECT_FLOAT_EQ(bar->value(), 100) << "an earlier city is complete";
}

TEST_F(MainScreen, TheCollectButtonCountsUpEachPeriodAndOffersTheDoubleOnlyForAnOldCollection) {
    // The destructor releases the clock even when a failed ASSERT leaves the test early. While
    // pinned, Util::Now stands still, so the age of the last collection does not change as frames
    // run.
    struct PinnedClock {
        PinnedClock() { Util::PinClock(DateTime::FromLocal(2026, 3, 2, 10, 0, 0)); }
        ~PinnedClock() { Util::UnpinClock(); }
    } clock;
    LogIn();
    ClientData& cd = ClientData::I();
    cd.GuideOffline = true;
    MainUI* main = ShowMain();
    CollectBtn* collect = main->collectBtn();
    ASSERT_NE(collect, nullptr);
    const int64_t perPeriod = cd.GetOfflineAddition();
    ASSERT_GT(perPeriod, 0);
    int refreshed = 0;
    QEventMgr::I().addEvent(GameEvent::UIRefreshOfflineGold, this, QEventCallback0([&] { ++refreshed; }));

    cd.OfflineGold = 500;
    // 100 seconds short of the limit, so this collection is still recent and a tap collects
    // plainly; the later block sets it 100 seconds past the limit.
    cd.LastCollectTime = Util::Now().AddSeconds(-(City::COLLECT_TIME - 100));
    QEventMgr::I().dispatchEvent(GameEvent::UIUpdateOffline);
    Step(2);
    EXPECT_EQ(collect->curValue(), 500);
    // The periods are counted in frame time, which runs on despite the pinned clock. The one extra
    // frame crosses the end of the first period but not of a second, so the gold grows once and
    // one refresh is sent.
    StepSeconds(GameCfg::OFFLINE_SPACE);
    EXPECT_EQ(collect->curValue(), 500 + perPeriod);
    EXPECT_EQ(refreshed, 1);

    const int offlineAnswers = Count(GameEvent::NetOfflineRep);
    Tap(collect->button());
    Step(2);
    EXPECT_EQ(CountLines("普通领取"), 1);
    EXPECT_EQ(Count(GameEvent::NetOfflineRep), offlineAnswers + 1);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewMonsterTip));

    cd.OfflineGold = 700;
    cd.LastCollectTime = Util::Now().AddSeconds(-(City::COLLECT_TIME + 100));
    QEventMgr::I().dispatchEvent(GameEvent::UIUpdateOffline);
    Step(2);
    Tap(collect->button());
    Step(2);
    EXPECT_EQ(CountLines("双倍领取"), 1);
    // The count still includes only the plain collection above; the doubled one opens an offer
    // first.
    EXPECT_EQ(Count(GameEvent::NetOfflineRep), offlineAnswers + 1) << "the doubled offer sends nothing itself";
    UIWindow* offer = ui.GetShownUI(UIId::NewMonsterTip);
    ASSERT_NE(offer, nullptr);
    // The pointer form of any_cast gives null when the window was opened with another type, which
    // the next check reports.
    const auto* msg = std::any_cast<DataMsgInfo>(&offer->_initParam);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->id, -1);
    EXPECT_EQ(msg->proType, PropertyType::Offline);
    // The offer carries the 700 gold waiting to be collected, not an amount already doubled.
    EXPECT_EQ(msg->currentV, 700);
}

TEST_F(MainScreen, TheOfflineTipClosesByItselfThreeSecondsAfterEachShowing) {
    LogIn();
    MainUI* main = ShowMain();
    GObject* tip = main->GetChildByName("tip_touch");
    // The second showing proves that the timer starts afresh and is not left over from the first.
    for (int showing = 0; showing < 2; ++showing) {
        QEventMgr::I().dispatchEvent(GameEvent::CLICK_OFFLINE);
        Step(2);
        EXPECT_TRUE(tip->visible()) << showing;
        // With the two frames above this makes 78 frames, about 2.6 seconds, so the tip is still
        // up. The next 31 bring it to about 3.6 seconds, past the three-second limit.
        StepSeconds(2.5f);
        EXPECT_TRUE(tip->visible()) << showing;
        StepSeconds(1);
        EXPECT_FALSE(tip->visible()) << showing;
        EXPECT_EQ(main->collectBtn()->button()->GetController("visble")->selectedIndex(), 1);
    }
}

TEST_F(MainScreen, ANewGiftShowsTheGiftButtonWithItsMarkAndAFailedCheckHidesIt) {
    LogIn();
    MainUI* main = ShowMain();
    auto* right = dynamic_cast<GComponent*>(main->GetChildByName("right_node"));
    ASSERT_NE(right, nullptr);
    // Dispatches a hand-made answer to the gift check, so each result can be tried without the
    // server, then runs the frames that deliver it.
    auto answer = [](int result, bool isNew) {
        auto rep = std::make_shared<S2CGiftResponse>();
        rep->result = result;
        rep->isNew = isNew;
        QEventMgr::I().dispatchEvent(GameEvent::NetCheckGiftRep, rep);
        Step(2);
    };
    answer(0, true);
    EXPECT_TRUE(right->GetChild("btn_gift")->visible());
    EXPECT_TRUE(right->GetChild("gift_icon")->visible());
    EXPECT_TRUE(right->GetChild("gift_tip")->visible()) << "a new gift is marked";

    // A non-zero result hides the button and its icon together, even though the answer before had
    // shown them.
    answer(1, false);
    EXPECT_FALSE(right->GetChild("btn_gift")->visible());
    EXPECT_FALSE(right->GetChild("gift_icon")->visible());
}

}  // namespace
