// What the main screen opens by itself while it is up: pending messages one at a time, the
// guide steps, the egg guide over the egg button and the rating prompt.
#include "HudRewardFixture.h"

#include "engine/Resources.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "server/S2CResponses.h"
#include "table/GameCfg.h"
#include "ui/CommonSpine.h"
#include "ui/GuideUI.h"
#include "ui/MainUI.h"
#include "ui/NewCityTip.h"

namespace {

class MainScreen : public HudRewardTest {
protected:
    // A logged-in player past the first guide, far enough for the side columns to show.
    void LogIn(int farthestCity = 2003)
    {
        QEventMgr::I().addEvent(GameEvent::NetLoginRep, this, QEventCallback1([](const QEventArgPtr& arg) {
            if (const auto* rep = QEventCast<S2CLoginResponse>(arg)) ClientData::I().InitNetData(*rep);
        }));
        NetUtils::AccountLogin("main-test");
        Step(2);
        ClientData& cd = ClientData::I();
        cd.GuideOver = true;
        cd.FarestCityId = farthestCity;
        cd.ShowLikeTime = 2;  // no rating prompt unless a test asks for one
    }
    MainUI* ShowMain()
    {
        auto* main = dynamic_cast<MainUI*>(ui.ShowUI(UIId::Main));
        StepSeconds(1);  // the show action
        EXPECT_TRUE(MainUI::actionOver);
        return main;
    }
    static DataMsgInfo Msg(int id, PropertyType type, int etcId)
    {
        DataMsgInfo msg;
        msg.id = id;
        msg.proType = type;
        msg.etcId = etcId;
        return msg;
    }
    void CloseAndStep(UIId id)
    {
        ui.HideUI(id);
        StepSeconds(1);
    }
};

TEST_F(MainScreen, PendingMessagesOpenOneAtATimeAndOnlyWhileNoPopUpIsOpen)
{
    LogIn();
    ShowMain();
    ui.ShowPop("busy");
    ClientData& cd = ClientData::I();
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

    EXPECT_TRUE(cd.msgInfoList.empty()) << "the item message is read without a window";
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewCityTip));
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewMonsterTip));
}

TEST_F(MainScreen, NewsWaitsForTheRunToEnd)
{
    LogIn();
    ShowMain();
    ClientData::I().msgInfoList = {Msg(104, PropertyType::City, 2001)};
    BattleMgr::I().Status = BattleStatus::RUNNING;
    StepSeconds(1);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewCityTip)) << "no pop-up over a run";
    BattleMgr::I().Status = BattleStatus::PREPARE;
    StepSeconds(1);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::NewCityTip));
}

TEST_F(MainScreen, TheNewCityPopUpShowsTheNextCityOrThatThereIsNone)
{
    LogIn();
    struct Case {
        int city;
        int page;
        const char* cleared;
        const char* next;
        const char* icon;
    };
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

TEST_F(MainScreen, TheGoButtonChangesToTheNextCityAndCloses)
{
    LogIn();
    ASSERT_EQ(ClientData::I().CurCityId, 2001);
    NetUtils::SendGM("openAllCity");
    std::vector<int> changedTo;
    QEventMgr::I().addEvent(GameEvent::NetChangeCityRep, this, QEventCallback1([&](const QEventArgPtr& arg) {
        if (const auto* rep = QEventCast<S2CChangeCityResponse>(arg); rep && rep->result == 0) changedTo.push_back(rep->cityId);
    }));
    Step(2);
    UIWindow* tip = ui.ShowUI(UIId::NewCityTip, Msg(8, PropertyType::City, 2001));
    StepSeconds(1);
    Tap(tip->GetButton("btn_go"));
    StepSeconds(1);
    EXPECT_EQ(changedTo, std::vector<int>{2002});
    EXPECT_FALSE(ui.CheckUIOpen(UIId::NewCityTip));
}

TEST_F(MainScreen, TheRatingPromptWaitsForItsCityAndRuns)
{
    struct Case {
        int shownTimes, runs, farthest;
        bool prompt;
    };
    const Case cases[] = {
        {0, 1, 2003, true},   // first prompt from the third city
        {0, 1, 2002, false},  // not far enough
        {0, 0, 2003, false},  // no run counted
        {1, 1, 2004, false},  // the second prompt waits for the fifth city
        {1, 1, 2005, true},
        {2, 9, 2011, false},  // asked twice already
    };
    LogIn();
    // Asked directly: the screen, when up, asks every frame and the prompt's own answer from the
    // server would change the counts between cases.
    auto* main = dynamic_cast<MainUI*>(ui.GetUI(UIId::Main));
    ASSERT_NE(main, nullptr);
    for (const Case& c : cases) {
        ClientData& cd = ClientData::I();
        cd.ShowLikeTime = c.shownTimes;
        cd.ShowLikePlayNum = c.runs;
        cd.FarestCityId = c.farthest;
        main->CheckLike();
        EXPECT_EQ(ui.CheckUIOpen(UIId::Like), c.prompt) << c.shownTimes << " " << c.runs << " " << c.farthest;
        CloseAndStep(UIId::Like);
    }
}

TEST_F(MainScreen, TheEggGuidePointsAtTheEggButtonWhileTheColumnsShow)
{
    LogIn();
    EggInfo egg;
    egg.id = 4006;
    egg.isNew = true;
    ClientData::I().eggList = {egg};
    MainUI* main = ShowMain();
    Step(2);
    auto* guide = dynamic_cast<GuideUI*>(ui.GetShownUI(UIId::Guide));
    ASSERT_NE(guide, nullptr);
    auto* column = dynamic_cast<GComponent*>(main->GetChildByName("left_node"));
    const GObject* eggBtn = column->GetChild("btn_egg");
    EXPECT_FLOAT_EQ(guide->hole->x(), column->x() + eggBtn->x());
    EXPECT_FLOAT_EQ(guide->hole->y(), column->y() + eggBtn->y());
    EXPECT_FLOAT_EQ(guide->hole->width(), eggBtn->width());

    main->playHideAction(nullptr, true);
    StepSeconds(1);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Guide)) << "the guide goes with the sliding screen";
}

TEST_F(MainScreen, TheSecondGuideStepShowsTheHandUntilTheGuideAnswers)
{
    if (!Resources::Exists(City::RES_SPINE_GUIDE)) GTEST_SKIP() << "no generated art";
    LogIn();
    ClientData& cd = ClientData::I();
    cd.GuideOver = false;
    cd.GuideIndex = 1;
    MainUI* main = ShowMain();
    EXPECT_EQ(main->getController("guide")->selectedIndex(), 2);
    ASSERT_NE(main->_commonSpine, nullptr);
    EXPECT_EQ(main->_commonSpine->spineName(), City::RES_SPINE_GUIDE);

    NetUtils::Guide(0);
    Step(2);
    EXPECT_EQ(main->getController("guide")->selectedIndex(), 0);
    EXPECT_TRUE(main->_commonSpine->spineName().empty());
}

}  // namespace
