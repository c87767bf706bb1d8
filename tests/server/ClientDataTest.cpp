// The client's mirror of the user and the rules shared by server and screens.
#include "ServerTestSupport.h"

#include "client/ClientData.h"
#include "rules/ItemControl.h"
#include "rules/MonsterControl.h"
#include "rules/OfflineControl.h"
#include "rules/ShopControl.h"
#include "server/CompEgg.h"
#include "server/CompMessage.h"

using namespace servertest;

// Feeds server answers to the ClientData singleton by hand and checks what it stores, what it
// dispatches and how it answers questions from the screens. Send runs a request on the server and
// returns its events; Apply passes them to the mirror and returns the events the mirror raised in
// turn. A Send outside Apply therefore changes the server alone, and the mirror catches up at the
// next applied login or sync. The last two tests call the shared rule classes directly, with no
// login.
class ClientDataTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // The mirror is fed by hand here, so that other tests' requests never reach it.
        QEventMgr::I().removeEvent(&data);
        // The singleton outlives each test, so what an earlier test left must be cleared here.
        data.loginSuccess = false;
        data.hasCheckTip = false;
        data.msgInfoList.clear();
    }

    // Hands the server's answers to the mirror as its listeners would, and returns what the mirror
    // dispatched in turn.
    std::vector<Event> Apply(const std::vector<Event>& events) {
        for (const Event& e : events) {
            if (e.name == GameEvent::NetLoginRep) data.InitNetData(*QEventCast<S2CLoginResponse>(e.data));
            if (e.name == GameEvent::NetPropChange) data.UpdateProperties(e.data);
            if (e.name == GameEvent::NetMsgAnnounce) data.OnMsgAnnounce(e.data);
        }
        return Deliver();
    }

    ClientData& data = ClientData::I();
};

TEST_F(ClientDataTest, LoginFillsTheMirror) {
    Login();
    Send(ActionType::GM, {"openAllCity"});
    Send(ActionType::GM, {"openAllEgg"});
    Send(ActionType::OpeEgg, {"4007", "2"});
    Send(ActionType::GM, {"addItem 3002 4"});
    // None of the grants above were applied, so the login after this restart has to carry the
    // whole state by itself.
    LocalData::I().Reset();
    Apply(Login());
    EXPECT_TRUE(data.loginSuccess);
    EXPECT_EQ(data.CurCityId, 2001);
    EXPECT_EQ(data.FarestCityId, 2005);
    EXPECT_EQ(data.cityDic.size(), 5u);
    EXPECT_EQ(data.CurMonsterId, 1001);
    EXPECT_TRUE(data.CheckOwnMonster(1001));
    EXPECT_TRUE(data.CheckOwnItem(3002, 4));
    EXPECT_FALSE(data.CheckOwnItem(3002, 5));
    ASSERT_EQ(data.eggList.size(), 3u);
    ASSERT_EQ(data.runningEggs.size(), 1u);
    EXPECT_EQ(data.runningEggs[0]->id, 4007);
    EXPECT_EQ(data.LimitWatchTime, 5);
    EXPECT_EQ(data.GetUpgradeLevel(1), 0);
    EXPECT_TRUE(data.msgInfoList.empty());  // GM grants carry no messages
}

TEST_F(ClientDataTest, BalancesBeyondThirtyTwoBitsApplyInFull) {
    Apply(Login());
    S2CSyncProperty sync;
    // 3000000000 is above the signed 32-bit limit of 2147483647 and 9000000000 above the unsigned
    // one of 4294967295, so a narrow conversion on the way would change them.
    sync.list = {{PropertyType::Gold, "3000000000"}, {PropertyType::Diamond, "9000000000"}};
    data.UpdateProperties(std::make_shared<S2CSyncProperty>(sync));
    EXPECT_EQ(data.Gold, 3'000'000'000LL);
    EXPECT_EQ(data.Diamond, 9'000'000'000LL);
    EXPECT_EQ(Names(Deliver()), (std::vector<std::string>{"UIUpdateGold", "UIUpdateDiamond"}));
}

TEST_F(ClientDataTest, BagAndMonsterChangesCheckTheUpgradeOnceAfterTheBatch) {
    Apply(Login());
    Send(ActionType::GM, {"addItem 3001 1"});
    std::vector<Event> dispatched = Apply(Send(ActionType::FeedMonster, {"1001", "0"}));
    // Feeding changes both the monster and the bag, yet UIMonsterUpgradeTip comes once and last.
    // Checked between the two changes, it would be judged on a half-updated mirror.
    EXPECT_EQ(Names(dispatched), (std::vector<std::string>{"UIMonsterTip", "UIUpdateMonster", "GAME_MONSTER_CHANGE",
                                                           "UIUpdateTool", "UIMonsterUpgradeTip"}));
    EXPECT_EQ(*QEventValue<bool>(dispatched.back().data), false);  // slot 1 still needs 3002
    EXPECT_TRUE(data.CheckMonsterFeeded(1001, 0));

    // An item that can be composed from what the bag holds counts as held.
    Apply(Send(ActionType::GM, {"addItem 3001 1"}));
    EXPECT_FALSE(data.CheckMonsterUpgrade(1001));
    // The bag holds one 3001. A recipe asking for one makes 3002 count as held; a recipe asking
    // for two does not.
    LoadTablesWith({{"TableItem", R"({"list": [{"id": 3001}, {"id": 3002, "material1": [3001, 1]}]})"}});
    EXPECT_TRUE(data.CheckMonsterUpgrade(1001));
    LoadTablesWith({{"TableItem", R"({"list": [{"id": 3001}, {"id": 3002, "material1": [3001, 2]}]})"}});
    EXPECT_FALSE(data.CheckMonsterUpgrade(1001));
}

TEST_F(ClientDataTest, CityMessageIsShownBeforeMonsterMessages) {
    Apply(Login());
    Send(ActionType::GM, {"openAllEgg"});
    Apply(Send(ActionType::OpeEgg, {"4008", "4"}));                  // hatched: a monster message
    Apply(Send(ActionType::BattleOver, {RunResult(2001, 0, 100)}));  // a city message (its egg is owned)
    // The monster message arrived first, so the order shown goes by kind and not by arrival.
    const DataMsgInfo* first = data.GetMsgInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->proType, PropertyType::City);
    data.ReadMsg(first->id);
    EXPECT_EQ(data.GetMsgInfo()->proType, PropertyType::Monster);
    EXPECT_EQ(User().Extra().GetComp<CompMessage>().msgs.size(), 1u);  // acknowledged to the server too
    Deliver();
}

TEST_F(ClientDataTest, OtherMessagesAreAcknowledgedAtOnce) {
    Apply(Login());
    Apply(Send(ActionType::GM, {"addGold 5"}));
    EXPECT_TRUE(data.msgInfoList.empty());
    EXPECT_TRUE(User().Extra().GetComp<CompMessage>().msgs.empty());
}

TEST_F(ClientDataTest, NewLoginDropsTheOldMessagesAndSkipsRepeats) {
    Apply(Login());
    Apply(Send(ActionType::GM, {"openAllEgg"}));
    EXPECT_TRUE(data.msgInfoList.empty());  // GM eggs carry no message
    Apply(Send(ActionType::BattleOver, {RunResult(2001, 0, 100)}));
    ASSERT_EQ(data.msgInfoList.size(), 1u);    // the egg of 2002 was owned already: the city message alone
    const std::vector<Event> again = Login();  // announces it again
    // The announcement alone is handed over, without the login answer, because applying the login
    // would drop the old messages and hide a repeated entry. It is the last event of this login.
    data.OnMsgAnnounce(again.back().data);
    EXPECT_EQ(data.msgInfoList.size(), 1u);
    Apply(Login("OTHER"));
    EXPECT_TRUE(data.msgInfoList.empty());
}

TEST_F(ClientDataTest, VideoWaitsForTheCooldownAndTheNextDay) {
    Apply(Login());
    EXPECT_TRUE(data.CheckCanWatch());
    Apply(Send(ActionType::RecieveReward, {"7", ""}));
    EXPECT_FALSE(data.CheckCanWatch());
    Util::AdvanceClock(300);
    EXPECT_TRUE(data.CheckCanWatch());
    // No views are left. One second before midnight the check still refuses; at midnight it allows
    // a view, and the check itself refills the count to 5, with no server answer applied in
    // between.
    data.LimitWatchTime = 0;
    Util::PinClock(*DateTime::Parse("2026-01-10T23:59:59"));
    EXPECT_FALSE(data.CheckCanWatch());
    Util::PinClock(*DateTime::Parse("2026-01-11T00:00:00"));
    EXPECT_TRUE(data.CheckCanWatch());
    EXPECT_EQ(data.LimitWatchTime, 5);
}

TEST_F(ClientDataTest, IncubationEndingWhileRunningTurnsFinishWithinAFrame) {
    Apply(Login());
    Send(ActionType::GM, {"openAllEgg"});
    Apply(Send(ActionType::OpeEgg, {"4008", "2"}));
    data.Update(0.016f);
    EXPECT_TRUE(Deliver().empty());
    Util::AdvanceClock(100);
    // No request is sent here: Update itself notices that the time has run out, raises the tip
    // once and leaves the third frame silent.
    data.Update(0.016f);
    std::vector<Event> dispatched = Deliver();
    EXPECT_EQ(Names(dispatched), (std::vector<std::string>{"UIEggFinishTip"}));
    EXPECT_EQ(data.GetEggInfo(4008)->state, EggState::Finish);
    data.Update(0.016f);
    EXPECT_TRUE(Deliver().empty());
}

TEST_F(ClientDataTest, ReturningToTheAppClaimsASharedEgg) {
    Apply(Login());
    Apply(Send(ActionType::OpeEgg, {"4007", "5"}));
    EXPECT_EQ(data.CacheEggId, 4007);
    // OnAppResume sends the claim itself, so the answer is in the queue without a Send from the
    // test.
    data.OnAppResume();
    EXPECT_EQ(Answer<S2CRewardResponse>(Deliver(), "NetRewardRep").result, 0);
    EXPECT_TRUE(User().Extra().GetComp<CompEgg>().HaveEgg(4007));
}

TEST_F(ClientDataTest, ScreenQuestionsFollowTheTables) {
    Apply(Login());
    EXPECT_EQ(data.GetLevelUpMaxCost(), 999);
    EXPECT_EQ(data.GetOfflineAddition(), 7);
    EXPECT_TRUE(data.CheckGeneExist(9));
    EXPECT_FALSE(data.CheckGeneExist(10));
    Grant(PropertyType::Gold, 1000);
    Apply(Send(ActionType::Evolution, {"1", "False"}));
    Apply(Send(ActionType::Evolution, {"1", "False"}));
    Apply(Send(ActionType::Evolution, {"4", "False"}));
    // Strength stands at level 2 after two purchases, giving 200 * 5 = 1000, and the one purchase
    // of 4 lifts the offline rate from 7 to 11.
    EXPECT_EQ(data.GetLevelUpMaxCost(), 200 * 5);
    EXPECT_EQ(data.GetOfflineAddition(), 11);
    EXPECT_EQ(data.GetMonsterUpgrageCost(1001)->size(), 2u);
    EXPECT_EQ(data.GetMonsterUpgrageCost(1003)->size(), 1u);  // not owned: level 1
}

TEST_F(ClientDataTest, GuideEggIsTheFirstNewEgg) {
    Apply(Login());
    EXPECT_FALSE(data.CheckGuideEgg());
    Apply(Send(ActionType::BattleOver, {RunResult(2001, 0, 100)}));
    EXPECT_TRUE(data.CheckGuideEgg());
    Apply(Send(ActionType::ReadUserMsg, {"4006", "3"}));
    EXPECT_FALSE(data.CheckGuideEgg());
}

TEST_F(ClientDataTest, SharedRules) {
    EXPECT_EQ(OfflineControl::GetOfflineBaseGold(2001, 0), 7);
    EXPECT_EQ(OfflineControl::GetOfflineBaseGold(2001, 1), 11);  // ceil(10.5)
    EXPECT_EQ(OfflineControl::GetOfflineBaseGold(2999, 1), 0);
    EXPECT_EQ(ShopControl::CalRewardGold(1, 0), 500);
    EXPECT_EQ(ShopControl::CalRewardGold(1, 3), 1500);
    EXPECT_EQ(ShopControl::CalRewardGold(0, 0), 1000);
    // GetUpgradeCost hands out pointers, so level 7 must return the very entry of level 5: a level
    // past the last one is held there.
    EXPECT_EQ(MonsterControl::GetUpgradeCost(1001, 7), MonsterControl::GetUpgradeCost(1001, 5));
    EXPECT_EQ(MonsterControl::GetUpgradeCost(1001, 0)->size(), 2u);
    EXPECT_EQ(MonsterControl::GetUpgradeCost(4242, 1), nullptr);
    EXPECT_EQ(ItemControl::GetItemFrom(3002), (std::vector<int>{2002, 2001}));
    EXPECT_EQ(ItemControl::GetComposeCost(3005), (std::vector<ItemInfo>{{3002, 1}}));
    EXPECT_EQ(ItemControl::GetComposeCost(3006), (std::vector<ItemInfo>{}));
    IntMap upgrades;
    // 2 is set before 1 and wins the tie at 3, so the map keeps insertion order and the first
    // highest entry is taken. An empty map gives the pair 0, 0.
    upgrades.Set(2, 3);
    upgrades.Set(1, 3);
    upgrades.Set(4, 1);
    EXPECT_EQ(ShopControl::HighestUpgrade(upgrades), (std::pair<int, int>{2, 3}));
    EXPECT_EQ(ShopControl::HighestUpgrade(IntMap{}), (std::pair<int, int>{0, 0}));
}

TEST_F(ClientDataTest, LotteryDrawsByWeight) {
    int twos = 0;
    for (int i = 0; i < 10000; ++i) twos += LotteryControl::Lottery() == 2;
    // The band is centred on 7000 of 10000 draws. At a share of 70 percent the standard deviation
    // is about 46, so a margin of 300 is over six deviations and a chance failure is very
    // unlikely.
    EXPECT_GT(twos, 6700);
    EXPECT_LT(twos, 7300);
}
