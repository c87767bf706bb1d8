// The dispatcher as the client drives it: event order, malformed requests, saving.
#include "ServerTestSupport.h"

#include "server/CompEgg.h"
#include "server/CompUpgrade.h"

using namespace servertest;
using NameList = std::vector<std::string>;

// Drives the dispatcher with client requests and checks the exact list of events that comes back,
// together with the stored record. Actions that succeed deliver property changes before their
// answer, while login answers first and announces unread messages after it. Send passes raw
// arguments, NetUtilsSend goes through the client's own packing code, and HandleAction is called
// directly for codes that have no action. Comparing the stored text before and after a request
// shows whether it changed anything.
class DispatchTest : public ServerTest {};

TEST_F(DispatchTest, LoginOfANewUserAnswersAloneAndStoresTheRecord) {
    std::vector<Event> events = Login();
    ASSERT_EQ(Names(events), (NameList{"NetLoginRep"}));
    const auto* rep = Find<S2CLoginResponse>(events, "NetLoginRep");
    EXPECT_EQ(rep->result, 0);
    EXPECT_EQ(rep->info.name, "USER");
    EXPECT_EQ(rep->info.loginDay, 1);
    EXPECT_EQ(rep->extra.curCity, 2001);  // the smallest city id, though listed second
    EXPECT_EQ(rep->extra.curMonster, 1001);
    ASSERT_TRUE(rep->extra.upgrades);
    EXPECT_EQ(rep->extra.upgrades->Size(), 3u);
    EXPECT_FALSE(rep->extra.giftList);  // the gift offer comes with the first gift check

    const OJson stored = OJson::parse(Stored());
    EXPECT_EQ(stored["LoginCount"], 1);
    EXPECT_EQ(stored["RoleName"], "USER");
    EXPECT_EQ(QStorage::I().getInt(LocalKey::CONTROL_KEY, 0), 2);
}

TEST_F(DispatchTest, SuccessSendsPropertyChangesBeforeTheAnswer) {
    Login();
    Grant(PropertyType::Gold, 1000);
    std::vector<Event> events = NetUtilsSend([] { NetUtils::UpgradeEvolution(1, false); });
    // The order matters to the client: its mirror can take in the new balance before a listener
    // sees the answer.
    ASSERT_EQ(Names(events), (NameList{"NetPropChange", "NetEvolutionRep"}));
    const auto* sync = Find<S2CSyncProperty>(events, "NetPropChange");
    ASSERT_EQ(sync->list.size(), 2u);
    EXPECT_EQ(sync->list[0].propType, PropertyType::Gold);
    // 100 of the 1000 gold is spent. The sync carries the resulting balance as text and not the
    // difference.
    EXPECT_EQ(sync->list[0].value, "900");
    EXPECT_EQ(sync->list[1].propType, PropertyType::Upgrades);
    EXPECT_EQ(Find<S2CEvolutionResponse>(events, "NetEvolutionRep")->type, 1);
}

TEST_F(DispatchTest, FailedPurchaseRaisesTheCurrencyEventThenAnswersWithoutChanges) {
    Login();
    std::vector<Event> events = Send(ActionType::Buy, {"1"});
    ASSERT_EQ(Names(events), (NameList{"UIDiamondLimit", "NetBuyGoodsRep"}));
    const auto* rep = Find<S2CBuyResponse>(events, "NetBuyGoodsRep");
    EXPECT_EQ(rep->result, 10004);
    EXPECT_EQ(rep->errMsg, "钻石不足");
}

TEST_F(DispatchTest, LoginAnswersFirstThenAnnouncesUnreadMessages) {
    Login();
    Send(ActionType::GM, {"addGold 500"});
    LocalData::I().Reset();  // an app restart
    std::vector<Event> events = Login();
    // The answer has to come first because applying a login drops the messages the client held; an
    // announcement sent ahead of it would be lost.
    ASSERT_EQ(Names(events), (NameList{"NetLoginRep", "NetMsgAnnounce"}));
    const auto* announce = Find<S2CUserMsgAnnounce>(events, "NetMsgAnnounce");
    ASSERT_EQ(announce->list.size(), 1u);
    EXPECT_EQ(announce->list[0].proType, PropertyType::Gold);
    EXPECT_EQ(announce->list[0].changeV, 500);
    EXPECT_EQ(announce->list[0].reason, static_cast<int>(DataChangeReason::GM));
}

TEST_F(DispatchTest, CodesWithoutAnActionOnlySave) {
    Login();
    const std::string before = Stored();
    for (int code : {1008, 9999, -1}) {
        LocalData::I().HandleAction(code, {"1", "2"});
        EXPECT_TRUE(Deliver().empty()) << code;
        EXPECT_EQ(Stored(), before) << code;
    }
}

TEST_F(DispatchTest, NothingIsSavedBeforeAUserIsLoaded) {
    LocalData::I().HandleAction(1008, {});
    // Two possible keys are checked: the one of the default account and the bare prefix that a
    // save without an account name would use.
    EXPECT_FALSE(QStorage::I().hasKey(std::string(LocalKey::DATA_KEY) + LocalData::DEFAULT_ACCOUNT));
    EXPECT_FALSE(QStorage::I().hasKey(LocalKey::DATA_KEY));
    LocalData::I().ClearData();  // no user either
    LocalData::I().HandleAction(1008, {});
    EXPECT_FALSE(QStorage::I().hasKey(LocalKey::DATA_KEY));
}

TEST_F(DispatchTest, AnActionBeforeLoginWorksOnTheDefaultAccount) {
    std::vector<Event> events = Send(ActionType::BattleStart, {"2001"});
    EXPECT_EQ(Find<S2CBattleStartResponse>(events, "NetBattleStartRep")->gameTimes, 1);
    // The account name is part of the storage key, so its spelling must stay as it is or records
    // stored under it would no longer be found.
    EXPECT_EQ(LocalData::I().currentKey(), std::string(LocalKey::DATA_KEY) + "default_accout");
    EXPECT_FALSE(Stored("default_accout").empty());
}

struct MalformedCase {
    ActionType type;
    std::vector<std::string> args;
    const char* event;
};

TEST_F(DispatchTest, MalformedArgumentsAnswerParamInvalidAndChangeNothing) {
    // The cases cover missing arguments, text that is no number, a fraction, a leading space, a
    // number past 32 bits (99999999999), an over-long name, a line break in a name, and JSON that
    // is broken or holds the wrong type.
    const std::vector<MalformedCase> cases = {
        {ActionType::Login, {}, "NetLoginRep"},
        {ActionType::Login, {std::string(65, 'a')}, "NetLoginRep"},
        {ActionType::Login, {"US\nER"}, "NetLoginRep"},
        {ActionType::Evolution, {"1"}, "NetEvolutionRep"},
        {ActionType::Evolution, {"1", "yes"}, "NetEvolutionRep"},
        {ActionType::ChangeCity, {"abc"}, "NetChangeCityRep"},
        {ActionType::ChangeCity, {"2002.5"}, "NetChangeCityRep"},
        {ActionType::SelectMonster, {""}, "NetChangeMonsterRep"},
        {ActionType::UpgradeMonster, {"99999999999"}, "NetUpgradeMonsterRep"},
        {ActionType::FeedMonster, {"1001"}, "NetFeedMonsterRep"},
        {ActionType::ComposeItem, {}, "NetComposeRep"},
        {ActionType::GetOfflineGold, {"1"}, "NetOfflineRep"},
        {ActionType::BattleStart, {" 2001"}, "NetBattleStartRep"},
        {ActionType::BattleOver, {"{\"city\": \"2001\"}"}, "NetBattleOverRep"},
        {ActionType::BattleOver, {"not json"}, "NetBattleOverRep"},
        {ActionType::BattleOver, {"{\"damages\": {\"x\": 1}}"}, "NetBattleOverRep"},
        {ActionType::RecieveReward, {"7"}, "NetRewardRep"},
        {ActionType::Buy, {"one"}, "NetBuyGoodsRep"},
        {ActionType::OpeEgg, {"1"}, "NetEggRep"},
        {ActionType::Guide, {}, "NetGuideRep"},
        {ActionType::GM, {}, "NetGMRep"},
    };
    Login();
    const std::string before = Stored();
    for (const MalformedCase& c : cases) {
        std::vector<Event> events = Send(c.type, c.args);
        ASSERT_EQ(Names(events), (NameList{c.event})) << static_cast<int>(c.type);
        // The answers differ in type but share NetMessageBase, so one loop can read the result of
        // each. The ASSERT above makes sure that events[0] exists.
        const auto* rep = dynamic_cast<const NetMessageBase*>(events[0].data.get());
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->result, 3) << static_cast<int>(c.type);
        EXPECT_EQ(rep->errMsg, "");
        EXPECT_EQ(Stored(), before) << static_cast<int>(c.type);
    }
    // A read request has no answer; a malformed one changes nothing either.
    EXPECT_TRUE(Send(ActionType::ReadUserMsg, {"x", "1"}).empty());
}

TEST_F(DispatchTest, ArgumentsAcceptBooleanWordsInAnyCase) {
    Login();
    // Spaces around a boolean word are accepted, unlike one before a number, which the malformed
    // cases refuse. The test asks just for a result other than 3, as the upgrade may fail for
    // other reasons.
    for (const char* word : {"True", "true", " FALSE "}) {
        std::vector<Event> events = Send(ActionType::Evolution, {"1", word});
        EXPECT_NE(Find<S2CEvolutionResponse>(events, "NetEvolutionRep")->result, 3) << word;
    }
}

TEST_F(DispatchTest, EggRequestPacksTheEggBeforeTheOperation) {
    Login();
    // SendOpeEgg takes the operation first and the egg second, while the request holds them the
    // other way round. Packed in the wrong order, operation 1 on egg 0 would arrive as operation 0
    // on egg 1.
    std::vector<Event> events = NetUtilsSend([] { NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::OpenPos), 0); });
    const auto* rep = Find<S2CEggResponse>(events, "NetEggRep");
    EXPECT_EQ(rep->result, 0);
    EXPECT_EQ(rep->opeType, 1);
    EXPECT_EQ(Comp<CompEgg>().opendNum, 2);
}

TEST_F(DispatchTest, EmptyGmLineStillReachesTheGmAction) {
    Login();
    // The empty line is still packed as one argument, so it is refused as an unknown command with
    // 1 and not as malformed with 3.
    std::vector<Event> events = NetUtilsSend([] { NetUtils::SendGM(""); });
    const auto* rep = Find<S2CGMResponse>(events, "NetGMRep");
    EXPECT_EQ(rep->result, 1);
    EXPECT_EQ(rep->errMsg, "GM指令不存在");
}

TEST(GameEventTest, RenamedConstantsCarryTheirEventNames) {
    EXPECT_STREQ(GameEvent::HIDE_CLOUD, "REMOVE_CLOUD");
    EXPECT_STREQ(GameEvent::WEATHER_THUNDER_LIGHTING, "THUNDER_LIGHTING");
    // A set drops duplicates, so equal sizes mean that no two entries of ALL share an event name.
    std::set<std::string> unique(GameEvent::ALL.begin(), GameEvent::ALL.end());
    EXPECT_EQ(unique.size(), GameEvent::ALL.size());
}
