// The stored user record: its form, surviving a restart, and damaged or edited records.
#include "ServerTestSupport.h"

#include "server/CompBag.h"
#include "server/CompGuide.h"
#include "server/CompMessage.h"
#include "server/CompOffline.h"

#include <limits>
#include <regex>

using namespace servertest;

class RecordTest : public ServerTest {
protected:
    // Plays a little of everything so that every component holds state.
    void PlaySomeGames() {
        Login();
        Send(ActionType::GM, {"openAllMonster"});
        Send(ActionType::GM, {"addItem 3001 5"});
        Send(ActionType::GM, {"addGem 80"});
        Send(ActionType::OpeEgg, {"0", "1"});
        Send(ActionType::BattleStart, {"2001"});
        Send(ActionType::BattleOver, {R"({"city": 2001, "coin": 120, "distance": 100, "drops": [3002], "damages": {"3": 4, "2": 1}})"});
        Send(ActionType::RecieveReward, {"3", ""});  // takes the plain reward: nothing left pending
        Send(ActionType::OpeEgg, {"4006", "2"});
        Send(ActionType::Guide, {"0"});
    }

    static std::vector<std::string> Keys(const OJson& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    std::vector<std::string> BackupKeys() {
        std::vector<std::string> keys;
        for (int dt = -2; dt <= 2; ++dt) {
            const std::string key = std::string(LocalKey::DATA_KEY) + "USER.corrupt." +
                                    std::to_string(Util::TimeToSeconds(Util::Now()) + dt);
            if (QStorage::I().hasKey(key)) keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(RecordTest, RecordHasItsMembersInOrderAndIsoTimes) {
    PlaySomeGames();
    const OJson record = OJson::parse(Stored());
    EXPECT_EQ(Keys(record), (std::vector<std::string>{"RegisterTime", "LoginTime", "LoginCount", "LoginDayNum",
                                                       "RoleName", "Gold", "Diamond", "Extra"}));
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}[+-]\d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(record["LoginTime"].get<std::string>(), iso)) << record["LoginTime"];
    const OJson extra = OJson::parse(record["Extra"].get<std::string>());
    EXPECT_EQ(Keys(extra), (std::vector<std::string>{"CompBattle", "CompCity", "CompReward", "CompUpgrade", "CompBag",
                                                      "CompMonster", "CompMessage", "CompOffline", "CompShop", "CompEgg",
                                                      "CompGuide"}));
    // Maps keep the order in which their keys came.
    EXPECT_EQ(Keys(extra["CompBattle"]["damages"]), (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(Keys(extra["CompUpgrade"]["upgrades"]), (std::vector<std::string>{"1", "2", "4"}));
}

TEST_F(RecordTest, RecordSurvivesARestartUnchanged) {
    PlaySomeGames();
    QStorage::I().setBool(LocalKey::VERSION_1_0_8, true);
    const std::string before = Stored();
    LocalData::I().Reset();
    LocalData::I().getUser("USER");
    LocalData::I().save();
    OJson a = OJson::parse(before);
    OJson b = OJson::parse(Stored());
    OJson extraA = OJson::parse(a["Extra"].get<std::string>());
    OJson extraB = OJson::parse(b["Extra"].get<std::string>());
    // What a load does not keep by design: what was announced (announced again at login), the
    // pending rewards and gift offer, and a normal guide left half-way (over after a restart).
    for (OJson* extra : {&extraA, &extraB}) {
        (*extra)["CompMessage"].erase("lastSendId");
        extra->erase("CompReward");
    }
    EXPECT_TRUE(extraB["CompGuide"]["guideOver"].get<bool>());
    extraA["CompGuide"]["guideOver"] = true;
    a.erase("Extra");
    b.erase("Extra");
    EXPECT_EQ(a, b);
    EXPECT_EQ(extraA, extraB);
}

TEST_F(RecordTest, FirstReadOnADeviceMigratesTheOfflineFieldsOnce) {
    Login();
    Comp<CompOffline>().limitWatchTime = 1;
    LocalData::I().save();
    LocalData::I().Reset();
    LocalData::I().getUser("USER");
    EXPECT_EQ(Comp<CompOffline>().limitWatchTime, 5);
    EXPECT_TRUE(QStorage::I().getBool(LocalKey::VERSION_1_0_8));
    Comp<CompOffline>().limitWatchTime = 1;
    LocalData::I().save();
    LocalData::I().Reset();
    LocalData::I().getUser("USER");
    EXPECT_EQ(Comp<CompOffline>().limitWatchTime, 1);
}

TEST_F(RecordTest, UnreadableRecordIsKeptAsBackupAndANewUserStarts) {
    const std::vector<std::string> damaged = {
        "{\"RoleName\": \"USER\", \"Gold\": 50",            // truncated write
        "[1, 2, 3]",                                        // not a record
        "null",                                             // reads as nothing
        R"({"Gold": "lots"})",                              // wrongly typed member
        R"({"LoginTime": "yesterday"})",                    // not a date-time
        R"({"Gold": 5, "Extra": "{\"CompBag\": "})",        // Extra is not JSON
        std::string(100, '[') + std::string(100, ']'),      // nested too deeply
        "{\"RoleName\": \"" + std::string(5 * 1024 * 1024, 'x') + "\"}",  // too large
    };
    for (const std::string& text : damaged) {
        SettingsStore::I().Clear();
        LocalData::I().Reset();
        QStorage::I().setString(std::string(LocalKey::DATA_KEY) + "USER", text);
        std::vector<Event> events = Login();
        const auto* rep = Find<S2CLoginResponse>(events, "NetLoginRep");
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->info.gold, 0) << text.substr(0, 40);
        EXPECT_EQ(OJson::parse(Stored())["LoginCount"], 1);
        const std::vector<std::string> backups = BackupKeys();
        ASSERT_EQ(backups.size(), 1u) << text.substr(0, 40);
        EXPECT_EQ(QStorage::I().getString(backups[0]), text);
    }
}

TEST_F(RecordTest, UnreadableComponentGetsDefaultsAndTheOthersKeepTheirState) {
    PlaySomeGames();
    OJson record = OJson::parse(Stored());
    OJson extra = OJson::parse(record["Extra"].get<std::string>());
    extra["CompBag"]["items"] = "three apples";
    extra["CompMessage"]["msgs"] = 7;
    record["Extra"] = extra.dump();
    QStorage::I().setString(std::string(LocalKey::DATA_KEY) + "USER", record.dump());
    const int messagesBefore = extra["CompMessage"]["messageId"].get<int>();
    LocalData::I().Reset();
    Login();
    EXPECT_TRUE(Comp<CompBag>().items.empty());
    EXPECT_EQ(User().Info().Diamond, 80);
    EXPECT_EQ(Comp<CompGuide>().guideIndex, 1);
    // Messages that do not read keep the component's constructed state.
    EXPECT_EQ(Comp<CompMessage>().messageId, 0);
    EXPECT_NE(messagesBefore, 0);
    const std::vector<std::string> backups = BackupKeys();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(QStorage::I().getString(backups[0]), record["Extra"].get<std::string>());
}

TEST_F(RecordTest, MissingComponentGetsDefaultsAndTheOthersKeepTheirState) {
    PlaySomeGames();
    OJson record = OJson::parse(Stored());
    OJson extra = OJson::parse(record["Extra"].get<std::string>());
    extra.erase("CompGuide");
    record["Extra"] = extra.dump();
    QStorage::I().setString(std::string(LocalKey::DATA_KEY) + "USER", record.dump());
    LocalData::I().Reset();
    Login();
    EXPECT_EQ(Comp<CompGuide>().guideIndex, 0);
    EXPECT_FALSE(Comp<CompGuide>().guideOver);
    EXPECT_EQ(Comp<CompBag>().GetItem(3001)->num, 5);
    EXPECT_TRUE(BackupKeys().empty());
}

TEST_F(RecordTest, BalancesNeverGoBelowZeroNorOverflow) {
    Login();
    User().ChangedProperty(PropertyType::Gold, 100);
    User().ChangedProperty(PropertyType::Gold, -250);
    EXPECT_EQ(User().Info().Gold, 0);
    User().ChangedProperty(PropertyType::Diamond, std::numeric_limits<std::int64_t>::max() - 5);
    User().ChangedProperty(PropertyType::Diamond, 100);
    EXPECT_EQ(User().Info().Diamond, std::numeric_limits<std::int64_t>::max());
}

TEST_F(RecordTest, BalanceChangesOfOneRequestShareAnEntryOtherChangesAppend) {
    Login();
    User().ChangedProperty(PropertyType::Gold, 10);
    User().ChangedProperty(PropertyType::Gold, 5);
    User().ChangedProperty(PropertyType::Monster, UserExtraInfo{});
    User().ChangedProperty(PropertyType::Monster, UserExtraInfo{});
    const std::vector<PropInfo>& pending = User().DirtyDatas().Datas();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].value, "15");
    EXPECT_EQ(pending[1].propType, PropertyType::Monster);
    EXPECT_EQ(pending[2].propType, PropertyType::Monster);
    // A view carries its own members only: the others' lists and times are left out.
    EXPECT_EQ(pending[1].value.find("monsterOwns"), std::string::npos);
}

TEST_F(RecordTest, MessageValuesBeyondThirtyTwoBitsKeepTheirValue) {
    Login();
    Grant(PropertyType::Gold, 3'000'000'000LL);
    std::vector<Event> events = Send(ActionType::GM, {"addGold 500"});
    const auto* announce = Find<S2CUserMsgAnnounce>(events, "NetMsgAnnounce");
    ASSERT_NE(announce, nullptr);
    EXPECT_EQ(announce->list.back().currentV, 3'000'000'500LL);
    const OJson extra = OJson::parse(OJson::parse(Stored())["Extra"].get<std::string>());
    EXPECT_EQ(extra["CompMessage"]["msgs"].back()["currentV"].get<std::int64_t>(), 3'000'000'500LL);
}

TEST_F(RecordTest, LoginDaysCountCalendarDays) {
    Login();
    Util::PinClock(*DateTime::Parse("2026-01-10T23:59:00"));
    Login();
    EXPECT_EQ(User().Info().LoginDayNum, 1);
    Util::PinClock(*DateTime::Parse("2026-01-14T08:00:00"));
    std::vector<Event> events = Login();
    EXPECT_EQ(Find<S2CLoginResponse>(events, "NetLoginRep")->info.loginDay, 2);
    EXPECT_EQ(User().Info().LoginCount, 3);
}

TEST_F(RecordTest, LoginWithAnotherAccountLoadsThatAccount) {
    Login("USER");
    Send(ActionType::GM, {"addGold 10"});
    Login("OTHER");
    EXPECT_EQ(User().Info().Gold, 0);
    EXPECT_EQ(LocalData::I().currentKey(), std::string(LocalKey::DATA_KEY) + "OTHER");
    Login("USER");
    EXPECT_EQ(User().Info().Gold, 10);
}

TEST_F(RecordTest, ClearDataEmptiesTheRecordSoTheNextLoginIsNew) {
    Login();
    Send(ActionType::GM, {"addGold 10"});
    LocalData::I().ClearData();
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(LocalData::I().userLogined());
    Login();
    EXPECT_EQ(User().Info().Gold, 0);
    EXPECT_TRUE(BackupKeys().empty());
}
