// The stored user record: its form, surviving a restart, and damaged or edited records.
#include "ServerTestSupport.h"

#include "server/CompBag.h"
#include "server/CompGuide.h"
#include "server/CompMessage.h"
#include "server/CompOffline.h"

#include <sqlite3.h>

#include <limits>
#include <regex>

using namespace servertest;

// Checks how the user's record is written, read back and replaced when it does not load. Tests
// build up some state, inspect or edit the stored JSON, then call Reset so that the next getUser
// or Login reads the store again. Extra, which holds the components, is JSON text inside the JSON
// record: reading it takes a second parse, and an edit must be dumped into Extra before the record
// itself is dumped. PlaySomeGames supplies the state, and BackupKeys finds the copies that a
// failed load leaves under a key built from the clock.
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
        Send(ActionType::BattleOver,
             {R"({"city": 2001, "coin": 120, "distance": 100, "drops": [3002], "damages": {"3": 4, "2": 1}})"});
        Send(ActionType::RecieveReward, {"3", ""});  // takes the plain reward: nothing left pending
        Send(ActionType::OpeEgg, {"4006", "2"});
        // One normal step of two, so the guide stands half-way with guideIndex 1.
        Send(ActionType::Guide, {"0"});
    }

    static std::vector<std::string> Keys(const OJson& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    std::vector<std::string> BackupKeys() {
        std::vector<std::string> keys;
        const std::string prefix = std::string(LocalKey::DATA_KEY) + "USER.corrupt.";
        // A backup key ends in the clock's seconds at the time of the load. The search covers two
        // seconds either side of the present clock, so a test must not move the clock further
        // between the load and this call.
        for (int dt = -2; dt <= 2; ++dt) {
            const std::string key = prefix + std::to_string(Util::TimeToSeconds(Util::Now()) + dt);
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
    EXPECT_EQ(Keys(extra),
              (std::vector<std::string>{"CompBattle", "CompCity", "CompReward", "CompUpgrade", "CompBag", "CompMonster",
                                        "CompMessage", "CompOffline", "CompShop", "CompEgg", "CompGuide"}));
    // Maps keep the order in which their keys came.
    EXPECT_EQ(Keys(extra["CompBattle"]["damages"]), (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(Keys(extra["CompUpgrade"]["upgrades"]), (std::vector<std::string>{"1", "2", "4"}));
}

TEST_F(RecordTest, RecordSurvivesARestartUnchanged) {
    PlaySomeGames();
    // Marks the device as migrated. Otherwise the reload would reset the offline fields and the
    // two records would differ for that reason.
    QStorage::I().setBool(LocalKey::VERSION_1_0_8, true);
    const std::string before = Stored();
    LocalData::I().Reset();
    // Loads without logging in, because a login would raise LoginCount and the comparison would
    // fail.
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
    // The flag is not set yet, so this load replaces the stored 1 with 5 and sets the flag. The
    // second load below finds the flag and keeps its 1.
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
        "{\"RoleName\": \"USER\", \"Gold\": 50",                          // truncated write
        "[1, 2, 3]",                                                      // not a record
        "null",                                                           // reads as nothing
        R"({"Gold": "lots"})",                                            // wrongly typed member
        R"({"LoginTime": "yesterday"})",                                  // not a date-time
        R"({"Gold": 5, "Extra": "{\"CompBag\": "})",                      // Extra is not JSON
        std::string(100, '[') + std::string(100, ']'),                    // nested too deeply
        "{\"RoleName\": \"" + std::string(5 * 1024 * 1024, 'x') + "\"}",  // too large
    };
    for (const std::string& text : damaged) {
        // Clearing also removes the backup of the case before; the check below expects exactly
        // one. With Reset after it, the login has to read the damaged text from the store.
        SettingsStore::I().Clear();
        LocalData::I().Reset();
        QStorage::I().setString(std::string(LocalKey::DATA_KEY) + "USER", text);
        std::vector<Event> events = Login();
        const auto* rep = Find<S2CLoginResponse>(events, "NetLoginRep");
        ASSERT_NE(rep, nullptr);
        // Nothing of the damaged text may come through: the first one, for example, holds Gold 50
        // before it breaks off, and the new user still has 0.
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
    // Both edits are valid JSON of the wrong type. Damaging two components at once shows that a
    // load makes one backup for both.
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
    // Gives the check above its meaning: had the number been 0 before the damage, finding 0
    // afterwards would prove nothing.
    EXPECT_NE(messagesBefore, 0);
    const std::vector<std::string> backups = BackupKeys();
    ASSERT_EQ(backups.size(), 1u);
    // The record itself was readable, so the backup holds the Extra text alone and not the whole
    // record.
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
    // The stored half-way guide would have loaded as over, so false shows the constructed state.
    // An absent component is not damage, which is why no backup is expected.
    EXPECT_FALSE(Comp<CompGuide>().guideOver);
    EXPECT_EQ(Comp<CompBag>().GetItem(3001)->num, 5);
    EXPECT_TRUE(BackupKeys().empty());
}

TEST_F(RecordTest, BalancesNeverGoBelowZeroNorOverflow) {
    Login();
    User().ChangedProperty(PropertyType::Gold, 100);
    // 100 - 250 would be -150; the balance stops at 0 and the change is not refused.
    User().ChangedProperty(PropertyType::Gold, -250);
    EXPECT_EQ(User().Info().Gold, 0);
    User().ChangedProperty(PropertyType::Diamond, std::numeric_limits<std::int64_t>::max() - 5);
    // The balance is 5 below the largest 64-bit value, so adding 100 must stop at that value and
    // not wrap to a negative one.
    User().ChangedProperty(PropertyType::Diamond, 100);
    EXPECT_EQ(User().Info().Diamond, std::numeric_limits<std::int64_t>::max());
}

TEST_F(RecordTest, BalanceChangesOfOneRequestShareAnEntryOtherChangesAppend) {
    Login();
    // The changes are made without a request, so nothing sends them off and the pending list can
    // be read. The gold changes share the entry "15", while the two monster changes stay apart,
    // which makes three.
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

// The stored text is exactly what dumping the record gives, also where the Extra text inside it
// holds quotes, backslashes, escaped control characters and non-ASCII letters.
TEST_F(RecordTest, StoredTextIsTheRecordsOwnDumpWhateverTheExtraHolds) {
    PlaySomeGames();
    DataMsgInfo tricky;
    // This text is escaped twice, once in Extra and again in the record: a quote becomes \" in
    // Extra and \\\" in the stored text.
    tricky.extra = "a \"quoted\" \\ path\nnew line\t\x01 \xc3\xa9t\xc3\xa9 \xe6\x80\xaa\xe5\x85\xbd";
    LocalData::I().data()->Extra().GetComp<CompMessage>().Add(tricky);
    // The message was added without a request, so the record has to be saved by hand.
    LocalData::I().save();
    const std::string stored = Stored();
    const OJson record = OJson::parse(stored);
    EXPECT_EQ(record.dump(), stored);
    const OJson extra = OJson::parse(record["Extra"].get<std::string>());
    EXPECT_EQ(extra["CompMessage"]["msgs"].back()["extra"].get<std::string>(), tricky.extra);
}

TEST_F(RecordTest, MessageValuesBeyondThirtyTwoBitsKeepTheirValue) {
    Login();
    // 3,000,000,000 lies above 2,147,483,647, the largest signed 32-bit value, so a narrower field
    // on the way to the announcement or the record would show as a different number.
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
    // Four dates later the count goes from 1 to 2: days with a login count, not the days between
    // them. The login at 23:59 fell on the first day, so it raised LoginCount alone.
    Util::PinClock(*DateTime::Parse("2026-01-14T08:00:00"));
    std::vector<Event> events = Login();
    EXPECT_EQ(Find<S2CLoginResponse>(events, "NetLoginRep")->info.loginDay, 2);
    EXPECT_EQ(User().Info().LoginCount, 3);
}

TEST_F(RecordTest, LoginWithAnotherAccountLoadsThatAccount) {
    Login("USER");
    Send(ActionType::GM, {"addGold 10"});
    // No Reset comes first. The login itself has to leave the loaded user and read the record of
    // the other name.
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
    // A cleared record is taken as a new user and not as a damaged one, so there is nothing to
    // back up.
    EXPECT_TRUE(BackupKeys().empty());
}

TEST_F(RecordTest, NegativeStoredCountsAreAFaultOfTheirComponent) {
    struct Case {
        const char* component;
        const char* member;
        const char* value;
    };
    const std::vector<Case> cases = {
        {"CompBag", "items", R"([{"id": 3001, "num": -5}])"},
        {"CompBattle", "damages", R"({"2": -5})"},
        {"CompUpgrade", "upgrades", R"({"1": -1})"},
    };
    for (const Case& c : cases) {
        SettingsStore::I().Clear();
        LocalData::I().Reset();
        PlaySomeGames();
        OJson record = OJson::parse(Stored());
        OJson extra = OJson::parse(record["Extra"].get<std::string>());
        // The new value parses and has the right type. Being negative is what makes its component
        // unreadable, while the 80 diamonds outside it are kept.
        extra[c.component][c.member] = OJson::parse(c.value);
        record["Extra"] = extra.dump();
        QStorage::I().setString(std::string(LocalKey::DATA_KEY) + "USER", record.dump());
        LocalData::I().Reset();
        Login();
        EXPECT_EQ(User().Info().Diamond, 80) << c.component;
        for (const ItemInfo& item : Comp<CompBag>().items) EXPECT_GE(item.num, 0) << c.component;
        EXPECT_EQ(BackupKeys().size(), 1u) << c.component;
    }
}

TEST_F(RecordTest, ItemAndDamageCountsStopAtTheirMaximum) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    Login();
    Send(ActionType::GM, {"addItem 3001 2147483647"});
    Send(ActionType::GM, {"addItem 3001 2147483647"});
    // 2 * 2147483647 = 4294967294, which does not fit a signed 32-bit count.
    EXPECT_EQ(Comp<CompBag>().GetItem(3001)->num, 4294967294);
    // Puts the stack at the maximum, so that one more dropped item would overflow it. The damage
    // under key 2 is treated alike: the first battle brings it to the maximum and the second adds
    // 5.
    Comp<CompBag>().GetItem(3001)->num = MAX;
    Send(ActionType::BattleOver, {RunResult(2001, 0, 10, "[3001]", "{\"2\": 9223372036854775807}")});
    Send(ActionType::BattleOver, {RunResult(2001, 0, 10, "[3001]", "{\"2\": 5}")});
    LocalData::I().Reset();
    Login();
    EXPECT_EQ(Comp<CompBag>().GetItem(3001)->num, MAX);
    EXPECT_EQ(OJson::parse(OJson::parse(Stored())["Extra"].get<std::string>())["CompBattle"]["damages"]["2"], MAX);
}

TEST_F(RecordTest, ARequestWhoseRecordWouldNotLoadBackIsRefused) {
    Login();
    Grant(PropertyType::Gold, 100);
    const std::string before = Stored();
    std::string drops = "[3001";
    // With the first one this makes 150001 drops, enough for a record that a load would refuse.
    // Stored anyway, it would cost the user everything at the next start.
    for (int i = 0; i < 150000; ++i) drops += ",3001";
    drops += "]";
    const std::vector<Event> events = Send(ActionType::BattleOver, {RunResult(2001, 5, 10, drops)});
    // The answer comes alone, without property changes, because the user is put back to the state
    // before the request.
    EXPECT_EQ(Names(events), std::vector<std::string>{"NetBattleOverRep"});
    EXPECT_EQ(Answer<S2CBattleOverResponse>(events, "NetBattleOverRep").result, ActionErrorCode::Param_Invalid);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(User().Info().Gold, 100);
    LocalData::I().Reset();
    Login();
    EXPECT_EQ(User().Info().Gold, 100);
    EXPECT_TRUE(BackupKeys().empty());
}

TEST_F(RecordTest, UnacknowledgedMessagesKeepTheNewestThousand) {
    Login();
    for (int i = 0; i < 1005; ++i) Send(ActionType::GM, {"addGold 1"});
    LocalData::I().Reset();
    Login();
    const std::vector<DataMsgInfo>& msgs = Comp<CompMessage>().msgs;
    ASSERT_EQ(msgs.size(), CompMessage::MAX_KEPT);
    // Messages 1 to 1005 were made. Keeping 1000 drops the five oldest, so the list starts at 6;
    // the gold of the dropped ones is still there.
    EXPECT_EQ(msgs.front().id, 6);
    EXPECT_EQ(msgs.back().id, 1005);
    EXPECT_EQ(User().Info().Gold, 1005);
}

TEST_F(RecordTest, ASaveTheStoreRefusesIsUndoneAndAnswered) {
    Login();
    Grant(PropertyType::Gold, 100);
    // A second connection holds the write lock for the whole request.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(SettingsStore::I().path().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take no lock until its first
    // write, and the request's save would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::vector<Event> events = Send(ActionType::GM, {"addGold 500"});
    // The lock has to go before the login below, which saves again. Nothing was written on this
    // connection, so the rollback changes no data.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Names(events), std::vector<std::string>{"NetGMRep"});
    const auto answer = Answer<S2CGMResponse>(events, "NetGMRep");
    EXPECT_EQ(answer.result, ActionErrorCode::Save_Failed);
    EXPECT_EQ(answer.errMsg, "存档失败");
    // The grant is undone in memory as well. Otherwise the user would hold 600 until the next load
    // brought back 100.
    EXPECT_EQ(User().Info().Gold, 100);
    LocalData::I().Reset();
    Login();
    EXPECT_EQ(User().Info().Gold, 100);
}
