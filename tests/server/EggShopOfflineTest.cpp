// Eggs and incubators, the shop, offline gold and video allowance, messages and guides, under a
// pinned and advanced clock.
#include "ServerTestSupport.h"

#include "core/StrFormat.h"
#include "server/CompEgg.h"
#include "server/CompGuide.h"
#include "server/CompMessage.h"
#include "server/CompMonster.h"
#include "server/CompOffline.h"
#include "server/CompShop.h"

using namespace servertest;

// Drives eggs, the shop, offline gold, the video allowance, messages and guides through action
// requests, and checks both the answers and the state left in the components. The helpers send one
// request with text arguments and decode the matching answer; tests that look at other events too
// call Send and search the returned list. Each test logs in first, which gives it the user whose
// components it reads. The clock stands still until a test advances or pins it, so end times and
// gold amounts can be compared exactly.
class EggShopOfflineTest : public ServerTest {
protected:
    S2CEggResponse Egg(int eggId, EggOpeType ope) {
        return Answer<S2CEggResponse>(
            Send(ActionType::OpeEgg, {std::to_string(eggId), std::to_string(static_cast<int>(ope))}), "NetEggRep");
    }
    S2CBuyResponse Buy(int goods) {
        return Answer<S2CBuyResponse>(Send(ActionType::Buy, {std::to_string(goods)}), "NetBuyGoodsRep");
    }
    std::vector<Event> Collect(bool isDouble) { return Send(ActionType::GetOfflineGold, {ToText(isDouble)}); }
    // Dereferences the lookup at once, so the id must be an egg the component holds. The reference
    // shows the live entry; copy it to keep an earlier state for comparison.
    const EggInfo& EggOf(int id) { return *Comp<CompEgg>().GetEggInfo(id); }
};

TEST_F(EggShopOfflineTest, IncubatorsOpenUpToThree) {
    Login();
    EXPECT_EQ(Egg(0, EggOpeType::OpenPos).result, 0);
    EXPECT_EQ(Egg(0, EggOpeType::OpenPos).result, 0);
    // A new user already has one incubator. The two openings above make 1 + 2 = 3, and this one is
    // refused without raising the count.
    const S2CEggResponse full = Egg(0, EggOpeType::OpenPos);
    EXPECT_EQ(full.result, 1);
    EXPECT_EQ(full.errMsg, "槽位已满");
    EXPECT_EQ(Comp<CompEgg>().opendNum, 3);
}

TEST_F(EggShopOfflineTest, StartingChecksOwnershipStateAndAFreeIncubator) {
    Login();
    std::vector<std::string> tips;
    services->showTip = [&](const std::string& tip) { tips.push_back(tip); };
    EXPECT_EQ(Egg(4006, EggOpeType::Start).errMsg, "你尚未拥有该物品");
    Send(ActionType::GM, {"openAllEgg"});
    const S2CEggResponse started = Egg(4006, EggOpeType::Start);
    EXPECT_EQ(started.result, 0);
    EXPECT_EQ(started.eggId, 4006);
    EXPECT_EQ(started.opeType, 2);
    EXPECT_EQ(EggOf(4006).state, EggState::Running);
    EXPECT_EQ(EggOf(4006).index, 0);
    // Egg 4006 takes 36000 seconds. The comparison is exact because the clock has not moved since
    // the request.
    EXPECT_EQ(EggOf(4006).endTime, Util::Now().AddSeconds(36000));
    // The single incubator is occupied at this point too, yet the answer names the running egg:
    // the egg's own state is checked before a free place is looked for, and no tip is shown.
    EXPECT_EQ(Egg(4006, EggOpeType::Start).errMsg, "已经在孵化中");
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(Egg(4007, EggOpeType::Start).errMsg, "Your incubators are full.");
    EXPECT_EQ(tips, (std::vector<std::string>{"Your incubators are full."}));
    Egg(0, EggOpeType::OpenPos);
    EXPECT_EQ(Egg(4007, EggOpeType::Start).result, 0);
    EXPECT_EQ(EggOf(4007).index, 1);
}

TEST_F(EggShopOfflineTest, SpeedUpsTakeFourHoursEach) {
    Login();
    Send(ActionType::GM, {"openAllEgg"});
    Egg(0, EggOpeType::OpenPos);
    Egg(4006, EggOpeType::Start);
    const DateTime start = Util::Now();
    Util::AdvanceClock(60);
    EXPECT_EQ(Egg(4006, EggOpeType::Speed).result, 0);
    EXPECT_EQ(Comp<CompOffline>().lastAccHatchWatchTime, Util::Now());
    EXPECT_EQ(Egg(4006, EggOpeType::Speed).result, 0);
    // A speed-up takes 14400 seconds off the stored end time: 36000 - 2 * 14400 leaves 7200 after
    // the start. The 60 seconds that passed before the first one make no difference.
    EXPECT_EQ(EggOf(4006).endTime, start.AddSeconds(7200));
    EXPECT_EQ(EggOf(4006).state, EggState::Running);
    Util::AdvanceClock(7200);
    // Dropping the loaded user makes the login read the record again. The clock is now 7260
    // seconds past the start, beyond the end at 7200.
    LocalData::I().Reset();
    Login();  // the login sees the incubation over
    EXPECT_EQ(EggOf(4006).state, EggState::Finish);

    Egg(4007, EggOpeType::Start);  // 14400 s: one speed-up finishes it
    Egg(4007, EggOpeType::Speed);
    EXPECT_EQ(EggOf(4007).state, EggState::Finish);

    // On an idle egg a speed-up succeeds and changes nothing but the view.
    const EggInfo idle = EggOf(4008);
    // Sent directly rather than through Egg, so that the property changes can be counted as well
    // as the answer read.
    std::vector<Event> events = Send(ActionType::OpeEgg, {"4008", "3"});
    EXPECT_EQ(Answer<S2CEggResponse>(events, "NetEggRep").result, 0);
    EXPECT_EQ(EggOf(4008), idle);
    EXPECT_EQ(Answer<S2CSyncProperty>(events, "NetPropChange").list.size(), 1u);
}

TEST_F(EggShopOfflineTest, HatchingUnlocksTheMonsterAndTheEggCanComeAgain) {
    Login();
    Send(ActionType::GM, {"openAllEgg"});
    Egg(4008, EggOpeType::Start);
    Util::AdvanceClock(100);
    std::vector<Event> events = Send(ActionType::OpeEgg, {"4008", "4"});
    EXPECT_EQ(Answer<S2CEggResponse>(events, "NetEggRep").result, 0);
    EXPECT_FALSE(Comp<CompEgg>().HaveEgg(4008));
    ASSERT_NE(Comp<CompMonster>().GetMonsterInfo(1003), nullptr);
    EXPECT_TRUE(Comp<CompMonster>().GetMonsterInfo(1003)->isNew);
    const auto announce = Answer<S2CUserMsgAnnounce>(events, "NetMsgAnnounce");
    EXPECT_EQ(announce.list.back().proType, PropertyType::Monster);
    EXPECT_EQ(announce.list.back().etcId, 1003);
    // Article 1 is egg 4008 for 50 diamonds. This refusal must not record a purchase, or the next
    // attempt would be turned down as a repeat.
    EXPECT_EQ(Buy(1).result, 10004);  // no diamonds yet
    Grant(PropertyType::Diamond, 50);
    EXPECT_EQ(Buy(1).result, 0);
    EXPECT_TRUE(Comp<CompEgg>().HaveEgg(4008));
}

struct BuyCase {
    const char* what;
    int goods;
    int code;
    const char* text;
};

TEST_F(EggShopOfflineTest, PurchasesCheckBeforeTheyCharge) {
    Login();
    const std::vector<BuyCase> cases = {
        {"unknown article", 99, 2, "商品id不存在：99"},
        {"no diamonds", 1, 10004, "钻石不足"},
        {"not enough gold", 3, 10001, "金币不足"},
        {"unknown article type", 4, 2, ""},
        {"unknown currency", 5, 2, ""},
    };
    // The cases share one user and nothing is reset between them, so a charge or a recorded
    // purchase would still show in the checks after the loop.
    for (const BuyCase& c : cases) {
        const S2CBuyResponse rep = Buy(c.goods);
        EXPECT_EQ(rep.result, c.code) << c.what;
        EXPECT_EQ(rep.errMsg, c.text) << c.what;
    }
    EXPECT_EQ(User().Info().Gold, 0);
    EXPECT_EQ(User().Info().Diamond, 0);
    EXPECT_TRUE(Comp<CompShop>().buyGoods.empty());
}

TEST_F(EggShopOfflineTest, EggArticlesSellOnceGoldPacksAgainAndAgain) {
    Login();
    Grant(PropertyType::Diamond, 200);
    std::vector<Event> events = Send(ActionType::Buy, {"1"});
    EXPECT_EQ(Answer<S2CBuyResponse>(events, "NetBuyGoodsRep").result, 0);
    std::vector<PropertyType> types;
    for (const PropInfo& p : Answer<S2CSyncProperty>(events, "NetPropChange").list) types.push_back(p.propType);
    // The egg and the purchase are noted before the price is taken, and the view gets the changes
    // in that order.
    EXPECT_EQ(types, (std::vector<PropertyType>{PropertyType::Egg, PropertyType::Shop, PropertyType::Diamond}));
    EXPECT_EQ(Buy(1).errMsg, "已经购买，请勿重复购买");
    EXPECT_EQ(User().Info().Diamond, 150);

    // Article 2 costs 10 diamonds and is not entered in buyGoods, so it can be bought again: 150 -
    // 2 * 10 = 130.
    EXPECT_EQ(Buy(2).result, 0);
    EXPECT_EQ(Buy(2).result, 0);
    EXPECT_EQ(User().Info().Gold, 2000);  // 1000 each with every attribute at 0
    EXPECT_EQ(User().Info().Diamond, 130);
    EXPECT_EQ(Comp<CompShop>().buyGoods, (std::vector<int>{1}));
}

TEST_F(EggShopOfflineTest, OwnedEggIsNotSoldAgain) {
    Login();
    Grant(PropertyType::Gold, 600);
    Send(ActionType::GM, {"openAllEgg"});
    // Article 3 is egg 4007, owned here through the GM command without a purchase. The refusal
    // therefore comes from ownership, not from buyGoods.
    const S2CBuyResponse rep = Buy(3);
    EXPECT_EQ(rep.result, 1);
    EXPECT_EQ(rep.errMsg, "已拥有该怪兽蛋");
    EXPECT_EQ(User().Info().Gold, 600);
}

TEST_F(EggShopOfflineTest, GoldPricedEggIsChargedInGold) {
    Login();
    Grant(PropertyType::Gold, 600);
    EXPECT_EQ(Buy(3).result, 0);
    EXPECT_TRUE(Comp<CompEgg>().HaveEgg(4007));
    EXPECT_EQ(User().Info().Gold, 100);
    // With 100 gold left and the egg owned, the answer still names the earlier purchase, so that
    // check comes before those on ownership and balance.
    EXPECT_EQ(Buy(3).errMsg, "已经购买，请勿重复购买");
}

TEST_F(EggShopOfflineTest, CollectPaysFinishedPeriodsAndCarriesTheRest) {
    Login();
    Util::AdvanceClock(25);
    std::vector<Event> events = Collect(false);
    EXPECT_EQ(Answer<S2COfflineResponse>(events, "NetOfflineRep").result, 0);
    EXPECT_EQ(Answer<S2COfflineResponse>(events, "NetOfflineRep").offlineGold, 0);
    EXPECT_EQ(User().Info().Gold, 14);
    // Two periods of 10 seconds were paid at 7 gold each. The collect time moves to the end of the
    // second one, not to now; otherwise the remaining 5 seconds would be lost.
    EXPECT_EQ(Comp<CompOffline>().lastCollectTime, Util::Now().AddSeconds(-5));
    EXPECT_EQ(Comp<CompOffline>().realRefreshTime, Util::Now());
    Util::AdvanceClock(5);
    // The 5 carried seconds and 5 new ones complete a period, which the double collect pays as 2 *
    // 7 = 14.
    Collect(true);
    EXPECT_EQ(User().Info().Gold, 14 + 14);
}

TEST_F(EggShopOfflineTest, LoginBanksOfflineGoldAndACollectPaysItAll) {
    Login();
    Util::AdvanceClock(3600);
    Login();
    // 3600 seconds are 360 periods. The login banks their 2520 gold without paying it; the collect
    // below adds 7 for one more period and pays 2527.
    EXPECT_EQ(Comp<CompOffline>().offlineGold, 360 * 7);
    Util::AdvanceClock(10);
    Collect(false);
    EXPECT_EQ(User().Info().Gold, 361 * 7);
    EXPECT_EQ(Comp<CompOffline>().offlineGold, 0);
}

TEST_F(EggShopOfflineTest, ClockSetBackPaysNothing) {
    Login();
    Util::PinClock(*DateTime::Parse("2026-01-09T10:00:00"));
    const auto rep = Answer<S2COfflineResponse>(Collect(false), "NetOfflineRep");
    EXPECT_EQ(rep.result, 1);
    EXPECT_EQ(User().Info().Gold, 0);
    // The refused collect still moves the collect time back to the new now. Without that, no gold
    // would build up until the clock had passed the old time again.
    EXPECT_EQ(Comp<CompOffline>().lastCollectTime, Util::Now());
    Util::AdvanceClock(10);
    Collect(false);
    EXPECT_EQ(User().Info().Gold, 7);
}

TEST_F(EggShopOfflineTest, EmptyCollectFailsAndItsChangesGoWithTheNextSuccess) {
    Login();
    std::vector<Event> events = Collect(false);
    // No time has passed, so the collect fails and sends its answer alone. The changes it noted
    // stay pending.
    EXPECT_EQ(Names(events), (std::vector<std::string>{"NetOfflineRep"}));
    events = Send(ActionType::Guide, {"1"});
    std::vector<PropertyType> types;
    for (const PropInfo& p : Answer<S2CSyncProperty>(events, "NetPropChange").list) types.push_back(p.propType);
    EXPECT_EQ(types, (std::vector<PropertyType>{PropertyType::Gold, PropertyType::Offline, PropertyType::Guide}));
}

TEST_F(EggShopOfflineTest, VideoAllowanceComesBackOnANewDay) {
    Login();
    // Six rewards against a full allowance of 5: the last one must not take it below 0.
    for (int i = 0; i < 6; ++i) Send(ActionType::RecieveReward, {"7", ""});
    EXPECT_EQ(Comp<CompOffline>().limitWatchTime, 0);
    Util::AdvanceClock(3600);
    Login();
    EXPECT_EQ(Comp<CompOffline>().limitWatchTime, 0);
    // One second past midnight is enough, because the allowance follows the calendar date and not
    // the hours since the last refill.
    Util::PinClock(*DateTime::Parse("2026-01-11T00:00:01"));
    Login();
    EXPECT_EQ(Comp<CompOffline>().limitWatchTime, 5);
}

TEST_F(EggShopOfflineTest, ReadingMarksSeenAndAcknowledges) {
    Login();
    Send(ActionType::GM, {"openAllEgg"});
    Send(ActionType::GM, {"addGold 5"});
    // The second argument tells what was read: 3 for an egg, 1 for a message.
    std::vector<Event> events = Send(ActionType::ReadUserMsg, {"4006", "3"});
    EXPECT_EQ(Names(events), (std::vector<std::string>{"NetPropChange"}));
    EXPECT_FALSE(EggOf(4006).isNew);
    EXPECT_TRUE(Send(ActionType::ReadUserMsg, {"4006", "3"}).empty());  // already seen

    const int goldMessage = Comp<CompMessage>().msgs.back().id;
    Send(ActionType::ReadUserMsg, {std::to_string(goldMessage), "1"});
    EXPECT_TRUE(Comp<CompMessage>().msgs.empty());
    EXPECT_TRUE(Send(ActionType::ReadUserMsg, {"77", "1"}).empty());
}

TEST_F(EggShopOfflineTest, EveryUnacknowledgedMessageIsAnnouncedAgainAfterARestart) {
    Login();
    Send(ActionType::GM, {"addGold 5"});
    Send(ActionType::GM, {"addGem 5"});
    // The two grants made messages 1 and 2. Acknowledging 1 leaves 2 for the next login to
    // announce.
    Send(ActionType::ReadUserMsg, {"1", "1"});
    LocalData::I().Reset();
    const auto announce = Answer<S2CUserMsgAnnounce>(Login(), "NetMsgAnnounce");
    ASSERT_EQ(announce.list.size(), 1u);
    EXPECT_EQ(announce.list[0].id, 2);
    // Announced once per login.
    EXPECT_EQ(Find<S2CUserMsgAnnounce>(Send(ActionType::GM, {"openAllCity"}), "NetMsgAnnounce"), nullptr);
}

struct GuideCase {
    GuideType type;
    int code;
    const char* text;
};

TEST_F(EggShopOfflineTest, GuidesAdvanceOnceEach) {
    Login();
    const std::vector<GuideCase> cases = {
        {GuideType::Normal, 0, ""},  {GuideType::Normal, 0, ""},  {GuideType::Normal, 1, "引导已结束"},
        {GuideType::Offline, 0, ""}, {GuideType::Offline, 1, ""}, {GuideType::Egg, 0, ""},
        {GuideType::Egg, 1, ""},     {GuideType::Like, 0, ""},    {static_cast<GuideType>(9), 1, ""},
    };
    // The order of the cases matters: two normal steps use up that guide, so the third is refused
    // and guideIndex stays at 2. Type 9 is no known guide.
    for (const GuideCase& c : cases) {
        const auto rep = Answer<S2CGuideResponse>(Send(ActionType::Guide, {std::to_string(static_cast<int>(c.type))}),
                                                  "NetGuideRep");
        EXPECT_EQ(rep.result, c.code) << static_cast<int>(c.type);
        EXPECT_EQ(rep.errMsg, c.text);
    }
    const CompGuide& guide = Comp<CompGuide>();
    EXPECT_TRUE(guide.guideOver);
    EXPECT_EQ(guide.guideIndex, 2);
    EXPECT_TRUE(guide.guideOffline);
    EXPECT_TRUE(guide.guideEgg);
    EXPECT_EQ(guide.showLikeTime, 1);
}
