// Settling runs, unlocking cities, and the rewards that follow a run.
#include "ServerTestSupport.h"

#include "server/CompBag.h"
#include "server/CompBattle.h"
#include "server/CompCity.h"
#include "server/CompEgg.h"
#include "server/CompGuide.h"
#include "server/CompMessage.h"
#include "server/CompOffline.h"
#include "server/CompReward.h"

using namespace servertest;

// Plays requests against the server code and checks both the events sent back and the component
// state left behind. Over settles a run and Reward claims something afterwards; the doubling and
// lottery tests depend on that order, because such a claim draws on the last settled run. Comp and
// User read the state of the loaded user, so the tests that use them log in first, while those
// that call LotteryControl directly need no user. ChangeTypes keeps just the order of the property
// kinds, which the tests compare exactly.
class BattleCityRewardTest : public ServerTest {
protected:
    std::vector<Event> Over(int city, int coin, int distance, const std::string& drops = "[]") {
        return Send(ActionType::BattleOver, {RunResult(city, coin, distance, drops)});
    }
    // The enum travels as its number in text. The empty second argument has to be there: a claim
    // with one argument is answered as malformed, with result 3.
    std::vector<Event> Reward(RecieveRewardType type) {
        return Send(ActionType::RecieveReward, {std::to_string(static_cast<int>(type)), ""});
    }
    std::vector<PropertyType> ChangeTypes(const std::vector<Event>& events) {
        std::vector<PropertyType> types;
        if (const auto* sync = Find<S2CSyncProperty>(events, "NetPropChange"))
            for (const PropInfo& p : sync->list) types.push_back(p.propType);
        return types;
    }
};

TEST_F(BattleCityRewardTest, RunReachingTheDistanceCompletesTheCityOnce) {
    Login();
    std::vector<Event> events = Over(2001, 30, 100, "[3001, 3001]");
    const auto rep = Answer<S2CBattleOverResponse>(events, "NetBattleOverRep");
    EXPECT_EQ(rep.result, 0);
    EXPECT_EQ(rep.coin, 30);
    EXPECT_EQ(rep.progress, 1);
    EXPECT_EQ(rep.drops, (std::vector<int>{3001, 3001}));
    // The whole order is compared, so recording the changes in another order fails here. Egg comes
    // before City in this list, while the announcement below puts the city first.
    EXPECT_EQ(ChangeTypes(events), (std::vector<PropertyType>{PropertyType::Egg, PropertyType::City, PropertyType::Gold,
                                                              PropertyType::Tool, PropertyType::Battle}));
    const auto announce = Answer<S2CUserMsgAnnounce>(events, "NetMsgAnnounce");
    ASSERT_EQ(announce.list.size(), 2u);
    EXPECT_EQ(announce.list[0].proType, PropertyType::City);
    EXPECT_EQ(announce.list[0].etcId, 2001);
    EXPECT_EQ(announce.list[1].proType, PropertyType::Egg);
    EXPECT_EQ(announce.list[1].etcId, 4006);
    EXPECT_TRUE(Comp<CompCity>().GetCityInfo(2001)->success);
    ASSERT_NE(Comp<CompCity>().GetCityInfo(2002), nullptr);
    EXPECT_TRUE(Comp<CompEgg>().HaveEgg(4006));

    // Completing it again unlocks nothing more and grants no egg.
    Send(ActionType::OpeEgg, {"4006", "4"});  // hatch the egg so that it could be granted again
    // 150 beats the earlier 100, so the best distance still moves although the city was already
    // complete and the owned count stays at 2.
    events = Over(2001, 0, 150);
    EXPECT_EQ(Find<S2CUserMsgAnnounce>(events, "NetMsgAnnounce"), nullptr);
    EXPECT_FALSE(Comp<CompEgg>().HaveEgg(4006));
    EXPECT_EQ(Comp<CompCity>().cityOwns.size(), 2u);
    EXPECT_EQ(Comp<CompCity>().GetCityInfo(2001)->hisDistance, 150);
}

TEST_F(BattleCityRewardTest, WorseRunBeforeCompletionRecordsNoCityChange) {
    Login();
    // 50 beats the empty record, so the city entry is synced; 40 does not beat 50, so the second
    // run syncs Battle alone.
    EXPECT_EQ(ChangeTypes(Over(2001, 0, 50)), (std::vector<PropertyType>{PropertyType::City, PropertyType::Battle}));
    EXPECT_EQ(ChangeTypes(Over(2001, 0, 40)), (std::vector<PropertyType>{PropertyType::Battle}));
    EXPECT_EQ(Comp<CompCity>().GetCityInfo(2001)->hisDistance, 50);
}

TEST_F(BattleCityRewardTest, RunInACityNotUnlockedOnlyCountsTheRun) {
    Login();
    // Even a distance of 999 neither adds 2003 to the owned cities nor makes the request fail; the
    // 10 coins are paid all the same.
    std::vector<Event> events = Over(2003, 10, 999);
    EXPECT_EQ(Answer<S2CBattleOverResponse>(events, "NetBattleOverRep").result, 0);
    EXPECT_EQ(Comp<CompCity>().cityOwns.size(), 1u);
    EXPECT_EQ(User().Info().Gold, 10);
}

TEST_F(BattleCityRewardTest, SuperProgressStopsAtFiveAndDamagesAddUp) {
    Login();
    // Six equal runs go one past the cap of 5: the total still reaches 6, and damages keep adding,
    // 6 * 2 = 12 for key 3 and 6 * 1 = 6 for key 7.
    for (int run = 0; run < 6; ++run)
        Send(ActionType::BattleOver, {RunResult(2001, 0, 10, "[]", R"({"3": 2, "7": 1})")});
    EXPECT_EQ(Comp<CompBattle>().superProgress, 5);
    EXPECT_EQ(Comp<CompBattle>().finishedTotal, 6);
    EXPECT_EQ(Comp<CompBattle>().damages.Get(3), 12);
    EXPECT_EQ(Comp<CompBattle>().damages.Get(7), 6);
}

TEST_F(BattleCityRewardTest, StartCountsTheRunAndTheGiftRefresh) {
    Login();
    Send(ActionType::BattleStart, {"2001"});
    const auto rep = Answer<S2CBattleStartResponse>(Send(ActionType::BattleStart, {"2001"}), "NetBattleStartRep");
    EXPECT_EQ(rep.gameTimes, 2);
    EXPECT_EQ(rep.finishedTimes, 0);
    EXPECT_EQ(Comp<CompReward>().giftRefreshValue, 5);
}

TEST_F(BattleCityRewardTest, NoRunStartsWithoutACityTable) {
    for (const char* text : {"", "{\"list\": [", "{\"list\": []}"}) {
        LoadTablesWith({{"TableMap", text}});
        // Reset drops the user loaded in the pass before, so that Login loads again under the new
        // table.
        LocalData::I().Reset();
        Login();
        const auto rep = Answer<S2CBattleStartResponse>(Send(ActionType::BattleStart, {"2001"}), "NetBattleStartRep");
        EXPECT_EQ(rep.result, ActionErrorCode::Common_TableInvalid) << text;
        EXPECT_EQ(rep.errMsg, CompBattle::CITY_TABLE_MISSING);
        EXPECT_EQ(Comp<CompBattle>().gameTotal, 0);
    }
}

TEST_F(BattleCityRewardTest, DoublePaysTheLastRunAgainOnce) {
    Login();
    // The run pays 40 gold and one 3001. Doubling pays the same again, which gives 40 + 40 = 80
    // gold and 2 pieces, with one list entry for each kind.
    Over(2001, 40, 10, "[3001]");
    std::vector<Event> events = Reward(RecieveRewardType::Double);
    const auto rep = Answer<S2CRewardResponse>(events, "NetRewardRep");
    EXPECT_EQ(rep.result, 0);
    EXPECT_EQ(rep.rewardType, 1);
    ASSERT_EQ(rep.list.size(), 2u);
    EXPECT_EQ(User().Info().Gold, 80);
    EXPECT_EQ(Comp<CompBag>().GetItem(3001)->num, 2);
    const auto announce = Answer<S2CUserMsgAnnounce>(events, "NetMsgAnnounce");
    EXPECT_EQ(announce.list[0].reason, static_cast<int>(DataChangeReason::AD_DOUBLE));
    EXPECT_EQ(Answer<S2CRewardResponse>(Reward(RecieveRewardType::Double), "NetRewardRep").result, 1);
}

TEST_F(BattleCityRewardTest, PlainRewardAndLotteryLeaveNothingToDouble) {
    Login();
    Over(2001, 40, 10);
    // The plain claim answers 1 and still uses up the run, as the failing double claim after it
    // shows.
    const auto plain = Answer<S2CRewardResponse>(Reward(RecieveRewardType::Battle), "NetRewardRep");
    EXPECT_EQ(plain.result, 1);
    EXPECT_EQ(plain.rewardType, 3);
    EXPECT_EQ(Answer<S2CRewardResponse>(Reward(RecieveRewardType::Double), "NetRewardRep").result, 1);

    Over(2001, 40, 10);
    // The multiplier m comes back as text in extValue. The run already paid its coins once, so the
    // claim adds m - 1 shares: for m = 3 that is 40 * 2 = 80 on top of the 80 from both runs, 160
    // in all.
    const auto lottery = Answer<S2CRewardResponse>(Reward(RecieveRewardType::Lottery), "NetRewardRep");
    ASSERT_EQ(lottery.result, 0);
    const int m = std::stoi(lottery.extValue);
    EXPECT_TRUE(m == 2 || m == 3);
    ASSERT_EQ(lottery.list.size(), 1u);
    EXPECT_EQ(lottery.list[0].value, 40 * (m - 1));
    EXPECT_EQ(User().Info().Gold, 80 + 40 * (m - 1));
    EXPECT_EQ(Comp<CompBattle>().superProgress, 0);
    EXPECT_EQ(Answer<S2CRewardResponse>(Reward(RecieveRewardType::Double), "NetRewardRep").result, 1);
}

TEST_F(BattleCityRewardTest, LotteryOfOneStillSucceedsAndResetsTheProgress) {
    // A single weighted row makes the draw certain. Multiplier 1 adds 40 * (1 - 1) = 0 gold, yet
    // the claim succeeds, lists a zero entry and clears the progress.
    LoadTablesWith({{"TableLottery", R"({"list": [{"id": 1, "weight": 5}]})"}});
    Login();
    Over(2001, 40, 10);
    const auto rep = Answer<S2CRewardResponse>(Reward(RecieveRewardType::Lottery), "NetRewardRep");
    EXPECT_EQ(rep.result, 0);
    EXPECT_EQ(rep.extValue, "1");
    EXPECT_EQ(rep.list[0].value, 0);
    EXPECT_EQ(Comp<CompBattle>().superProgress, 0);
}

TEST_F(BattleCityRewardTest, EmptyOrWeightlessLotteryGivesOne) {
    // With no rows, or no weight in total, nothing can be drawn and the result falls back to 1,
    // not to the id of the weightless row.
    for (const char* table : {R"({"list": []})", R"({"list": [{"id": 4, "weight": 0}]})"}) {
        LoadTablesWith({{"TableLottery", table}});
        EXPECT_EQ(LotteryControl::Lottery(), 1) << table;
    }
}

TEST_F(BattleCityRewardTest, GiftOfferIsDrawnAtTheFirstCheckAfterLogin) {
    Login();
    const auto first = Answer<S2CGiftResponse>(Send(ActionType::CheckGift), "NetCheckGiftRep");
    EXPECT_EQ(first.result, 0);
    EXPECT_TRUE(first.isNew);
    ASSERT_EQ(first.list.size(), 3u);
    // Every attribute at level 0 and no type-0 row: 1000 gold.
    EXPECT_EQ(first.list[0], (RewardInfo{RewardType::Gold, 1000, 1000}));
    EXPECT_EQ(first.list[1].type, RewardType::Item);
    EXPECT_NE(first.list[1].value, first.list[2].value);  // the second draw skips the first row

    const auto again = Answer<S2CGiftResponse>(Send(ActionType::CheckGift), "NetCheckGiftRep");
    EXPECT_FALSE(again.isNew);
    EXPECT_EQ(again.list, first.list);

    EXPECT_EQ(Answer<S2CRewardResponse>(Reward(RecieveRewardType::Gift), "NetRewardRep").result, 0);
    EXPECT_EQ(User().Info().Gold, 1000);
    EXPECT_EQ(Answer<S2CGiftResponse>(Send(ActionType::CheckGift), "NetCheckGiftRep").result, 1);
}

TEST_F(BattleCityRewardTest, GiftUsesTheHighestAttributeFirstInMapOrder) {
    Login();
    Grant(PropertyType::Gold, 10000);
    Send(ActionType::Evolution, {"2", "False"});  // Speed 1
    Send(ActionType::Evolution, {"1", "False"});  // Strength 1: a tie, Strength comes first
    const auto gift = Answer<S2CGiftResponse>(Send(ActionType::CheckGift), "NetCheckGiftRep");
    // Speed was raised first, but the tie is settled by map order and not by the order of
    // purchase, so the gold follows Strength: 100 * 5 = 500.
    EXPECT_EQ(gift.list[0].value, 100 * 5);
}

TEST_F(BattleCityRewardTest, GiftWithoutDrawableItemsKeepsItsGold) {
    for (const char* table : {R"({"list": []})", R"({"list": [{"id": 1, "item": 3001, "num": 1, "height": 0}]})"}) {
        LoadTablesWith({{"TableGift", table}});
        LocalData::I().Reset();
        Login();
        const auto gift = Answer<S2CGiftResponse>(Send(ActionType::CheckGift), "NetCheckGiftRep");
        ASSERT_EQ(gift.list.size(), 1u) << table;
        EXPECT_EQ(gift.list[0].type, RewardType::Gold);
    }
}

TEST_F(BattleCityRewardTest, OneRowGiftTableGivesTheSameItemTwice) {
    // The second draw normally skips the row drawn first. With a single row it has to fall back to
    // that row. The gold entry is absent because RandomGiftList yields the item part alone.
    LoadTablesWith({{"TableGift", R"({"list": [{"id": 1, "item": 3002, "num": 2, "height": 5}]})"}});
    const std::vector<RewardInfo> list = LotteryControl::RandomGiftList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], list[1]);
}

TEST_F(BattleCityRewardTest, ShareEggIsGrantedOnceWhenTheRewardIsClaimed) {
    Login();
    EXPECT_EQ(Answer<S2CRewardResponse>(Reward(RecieveRewardType::ShareEgg), "NetRewardRep").result, 1);
    // Operation 5 just remembers the egg in cacheEggId. The claim grants it and sets the field
    // back to -1, which is why the claims before and after this pair fail.
    Send(ActionType::OpeEgg, {"4007", "5"});
    EXPECT_EQ(Comp<CompEgg>().cacheEggId, 4007);
    EXPECT_FALSE(Comp<CompEgg>().HaveEgg(4007));
    EXPECT_EQ(Answer<S2CRewardResponse>(Reward(RecieveRewardType::ShareEgg), "NetRewardRep").result, 0);
    EXPECT_TRUE(Comp<CompEgg>().HaveEgg(4007));
    EXPECT_EQ(Comp<CompEgg>().cacheEggId, -1);
    EXPECT_EQ(Answer<S2CRewardResponse>(Reward(RecieveRewardType::ShareEgg), "NetRewardRep").result, 1);
}

TEST_F(BattleCityRewardTest, VideoDiamondsArePaidAndCountedAgainstToday) {
    Login();
    std::vector<Event> events = Reward(RecieveRewardType::Diamond);
    EXPECT_EQ(Answer<S2CRewardResponse>(events, "NetRewardRep").result, 0);
    EXPECT_EQ(User().Info().Diamond, 100);
    EXPECT_EQ(Comp<CompOffline>().limitWatchTime, 4);
    EXPECT_EQ(Comp<CompOffline>().lastGetJewelWatchTime, Util::Now());
    const auto announce = Answer<S2CUserMsgAnnounce>(events, "NetMsgAnnounce");
    EXPECT_EQ(announce.list.back().proType, PropertyType::Diamond);
    EXPECT_EQ(announce.list.back().currentV, 100);
}

TEST_F(BattleCityRewardTest, UnsupportedRewardTypesFail) {
    Login();
    for (RecieveRewardType type : {RecieveRewardType::None, RecieveRewardType::Gold})
        EXPECT_EQ(Answer<S2CRewardResponse>(Reward(type), "NetRewardRep").result, 1);
}

// One refused request with its expected answer. Two cases share code 1, so the message is needed
// to tell them apart.
struct ChangeCityCase {
    int city;
    int code;
    const char* text;
};

TEST_F(BattleCityRewardTest, ChangeCityChecksBeforeItBanksOfflineGold) {
    Login();
    // Time passes before the refused requests, so there is gold to bank, and an unchanged
    // lastCollectTime shows that none of them touched it.
    Util::AdvanceClock(35);
    const DateTime before = Comp<CompOffline>().lastCollectTime;
    // 2999 is neither in the table nor unlocked and gets code 2, so the table check has to come
    // before the unlock check.
    for (const ChangeCityCase& c :
         {ChangeCityCase{2001, 1, "你已经处于该地图"}, ChangeCityCase{2999, 2, "配置表不存在"},
          ChangeCityCase{2002, 1, "该地图尚未解锁"}}) {
        const auto rep =
            Answer<S2CChangeCityResponse>(Send(ActionType::ChangeCity, {std::to_string(c.city)}), "NetChangeCityRep");
        EXPECT_EQ(rep.result, c.code) << c.city;
        EXPECT_EQ(rep.errMsg, c.text);
    }
    EXPECT_EQ(Comp<CompOffline>().lastCollectTime, before);

    Send(ActionType::GM, {"openAllCity"});
    const auto rep = Answer<S2CChangeCityResponse>(Send(ActionType::ChangeCity, {"2002"}), "NetChangeCityRep");
    EXPECT_EQ(rep.result, 0);
    EXPECT_EQ(Comp<CompCity>().curCity, 2002);
    // 35 holds three full periods, 3 * 7 = 21. Banking must happen before curCity changes, or the
    // new city's rate would be applied to time spent in the old one.
    EXPECT_EQ(Comp<CompOffline>().offlineGold, 21);  // three periods at the old city's 7
}

TEST_F(BattleCityRewardTest, RunsFromThePromptCitiesCountTowardTheLikePrompt) {
    Login();
    Over(2001, 0, 100);  // unlocks 2002: city number 2
    EXPECT_EQ(Comp<CompGuide>().showLikePlayNum, 0);
    Over(2002, 0, 200);  // unlocks 2003, the first prompt city: that run is not counted
    EXPECT_EQ(Comp<CompGuide>().showLikePlayNum, 0);
    // The count goes by the farthest city reached, not by the city played: this run is in 2002 and
    // counts since 2003 is unlocked.
    std::vector<Event> events = Over(2002, 0, 10);
    EXPECT_EQ(Comp<CompGuide>().showLikePlayNum, 1);
    const auto* sync = Find<S2CSyncProperty>(events, "NetPropChange");
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->list[1].propType, PropertyType::Guide);

    Send(ActionType::Guide, {"3"});  // the first prompt was shown
    Over(2002, 0, 10);
    EXPECT_EQ(Comp<CompGuide>().showLikePlayNum, 0);  // the second prompt counts from city 5
    // Unlocking the rest brings the user to the second prompt city, so runs count again until that
    // prompt is shown too.
    Send(ActionType::GM, {"openAllCity"});
    Over(2002, 0, 10);
    EXPECT_EQ(Comp<CompGuide>().showLikePlayNum, 1);
    Send(ActionType::Guide, {"3"});
    Over(2002, 0, 10);
    EXPECT_EQ(Comp<CompGuide>().showLikePlayNum, 0);  // both prompts shown
}
