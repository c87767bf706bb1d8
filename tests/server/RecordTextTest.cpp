// The text of every record the server stores or sends, against the files in records/: a record
// filled with known values writes exactly its file, and a file read back writes itself again.
// The files were written by the serializers before they were described member by member, so a
// change of the stored form shows here byte by byte.
#include "ServerTestSupport.h"

#include "records/BattleResult.h"
#include "server/CompBag.h"
#include "server/CompBattle.h"
#include "server/CompCity.h"
#include "server/CompEgg.h"
#include "server/CompGuide.h"
#include "server/CompMessage.h"
#include "server/CompMonster.h"
#include "server/CompOffline.h"
#include "server/CompReward.h"
#include "server/CompShop.h"
#include "server/CompUpgrade.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>

using namespace servertest;

namespace {

// Holds the exact JSON text of the server's records fixed. Helper functions fill records with edge
// values, and the tests compare the text written from them with a file loaded by Fixture. The
// tests for the stored user, the client views and the run result also read that file into a new
// record and write it out again, so a loss on either the writing or the reading side shows. The
// last test uses no file and compares two ways of writing the same record. The test class sets the
// time zone first, so the helpers that parse dates are called from test bodies, not from globals.
constexpr std::int64_t INT64_MAX_VALUE = std::numeric_limits<std::int64_t>::max();
constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();
constexpr int INT_MIN_VALUE = std::numeric_limits<int>::min();

// A file that can't be opened gives an empty string, so a missing or misnamed file shows as a
// failed comparison with the whole written text in the message.
std::string Fixture(const std::string& name) {
    // Binary mode keeps the bytes as they are on disk, which a comparison to the byte needs.
    std::ifstream in(std::filesystem::path(MEGA_SOURCE_DIR) / "tests/server/records" / (name + ".json"),
                     std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A dump has no newline at its end, while a text file usually has one. Just one is dropped, so
    // a second one or a carriage return still makes the comparison fail.
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

// The text must be the file's to the byte.
void ExpectFile(const std::string& name, const std::string& text) { EXPECT_EQ(text, Fixture(name)) << name; }

// The parse result is dereferenced without a check, so the text must be a valid date-time. The
// callers here pass literals.
DateTime At(const char* text) { return *DateTime::Parse(text); }

// Quotes, a backslash, control characters and letters beyond ASCII: what escaping must keep.
const std::string TRICKY_TEXT = "a \"quoted\" \\ path\nline\t\x01 \xc3\xa9t\xc3\xa9 \xe6\x80\xaa\xe5\x85\xbd";

MonsterInfo Monster(int id, int level, std::vector<int> feeded, bool isNew) {
    return {id, level, std::move(feeded), isNew};
}

EggInfo Egg(int id, const char* start, const char* end, EggState state, int index, bool isNew, std::int64_t reduce) {
    return {id, At(start), At(end), state, index, isNew, reduce};
}

DataMsgInfo Message(int id, PropertyType type, int etcId, std::int64_t changeV, std::int64_t currentV, int reason,
                    int reasonEtc, std::string extra) {
    return {id, type, etcId, changeV, currentV, reason, reasonEtc, std::move(extra)};
}

// Entries are set one by one in the order given. Callers list keys out of numeric order on
// purpose, so the files also record the order in which a map writes its keys.
IntMap Map(std::initializer_list<IntMap::Entry> entries) {
    IntMap map;
    for (const auto& [key, value] : entries) map.Set(key, value);
    return map;
}

// A late-game account: edge values wherever a member can take them.
void FillComponents(LocalUserExtra& extra) {
    auto& battle = extra.GetComp<CompBattle>();
    battle.gameTotal = 1284;
    battle.finishedTotal = 977;
    battle.superProgress = 0;
    // The keys are neither ascending nor all positive, one value is zero and one is the largest
    // 64-bit number. A change in key order or a narrowing to 32 bits would alter the text.
    battle.damages = Map({{3, 4210}, {2, 130}, {10, INT64_MAX_VALUE}, {-1, 0}});

    auto& city = extra.GetComp<CompCity>();
    city.curCity = 2004;
    city.cityOwns = {{2001, true, 4200}, {2002, true, INT_MAX_VALUE}, {2004, false, 0}};

    auto& upgrade = extra.GetComp<CompUpgrade>();
    upgrade.upgrades = Map({{1, 30}, {2, 1}, {4, 12}});

    auto& bag = extra.GetComp<CompBag>();
    // 4294967294 is 2^32 - 2, which is above INT_MAX, so an item count that passed through a
    // signed 32-bit integer would come back as another number.
    bag.items = {{3001, 4294967294}, {3002, 1}, {3007, INT64_MAX_VALUE}};

    auto& monster = extra.GetComp<CompMonster>();
    monster.curMonster = 1002;
    // One monster has an empty list and one a filled list that starts with 0, so both an empty
    // array and a zero element are in the text.
    monster.monsterOwns = {Monster(1001, 5, {}, false), Monster(1002, 2, {0, 2, 3}, true)};

    auto& message = extra.GetComp<CompMessage>();
    message.messageId = 41;
    // The first message has a negative change and an empty text. The second goes past 32 bits with
    // 3000000000, has the smallest int as reasonEtc and carries the text that needs escaping.
    message.msgs = {
        Message(40, PropertyType::Gold, 0, -250, 0, 3, 0, ""),
        Message(41, PropertyType::Tool, 3002, 3000000000LL, INT64_MAX_VALUE, 7, INT_MIN_VALUE, TRICKY_TEXT)};

    auto& offline = extra.GetComp<CompOffline>();
    // Seven fractional digits are given, so a clock type coarser than 100 ns would lose the last
    // ones.
    offline.lastCollectTime = At("2026-06-01T12:00:00.1234567");
    offline.offlineGold = INT64_MAX_VALUE;
    // The fraction ends in a zero, so the file also settles how a trailing zero is written.
    offline.realRefreshTime = At("2026-05-31T23:59:59.9999990");
    // In the zone of +05:30 that SetUp sets, this is midnight UTC on 1 January 1970, the zero of
    // Unix time. In another zone the same text would be a different moment.
    offline.lastGetJewelWatchTime = At("1970-01-01T05:30:00");
    // The last second that a four-digit year can express.
    offline.lastAccHatchWatchTime = At("9999-12-31T23:59:59");
    offline.limitWatchTime = 0;

    auto& shop = extra.GetComp<CompShop>();
    // The 3 appears twice and before the 1, so a container that sorted or dropped duplicates would
    // change the text.
    shop.buyGoods = {3, 1, 3};

    auto& egg = extra.GetComp<CompEgg>();
    // The running egg spans ten hours, which is the 36000 s of egg 4006 in the test tables, with a
    // reduction of 7200 s. The finished one spans the 100 s of egg 4008. The idle one has start
    // and end both at the zero of Unix time and index -1. The ids are not in ascending order, so
    // the list order is checked too.
    egg.eggList = {Egg(4006, "2026-06-01T08:00:00", "2026-06-01T18:00:00", EggState::Running, 0, false, 7200),
                   Egg(4008, "2026-01-10T10:00:00", "2026-01-10T10:01:40", EggState::Finish, 2, true, 0),
                   Egg(4007, "1970-01-01T05:30:00", "1970-01-01T05:30:00", EggState::Idle, -1, true, 0)};
    egg.opendNum = 3;
    egg.cacheEggId = -1;

    auto& guide = extra.GetComp<CompGuide>();
    guide.guideOver = true;  // a guide left half-way reads back as over
    guide.guideIndex = 4;
    guide.showLikeTime = 2;
    guide.showLikePlayNum = 7;
    guide.guideOffline = true;
    guide.guideEgg = false;

    // A loaded user holds the constructed rewards until its login refresh.
    extra.GetComp<CompReward>().giftRefreshValue = 0;
}

// Every member the client's view has, and a view of one component's members alone.
UserExtraInfo FullView() {
    UserExtraInfo v;
    v.guideOver = true;
    v.guideIndex = 4;
    v.showLikeTime = 2;
    v.showLikePlayNum = 7;
    v.guideOffline = true;
    v.curMonster = 1002;
    v.monsterOwns = {{Monster(1001, 5, {}, false), Monster(1002, 2, {0, 2, 3}, true)}};
    v.eggList = {{Egg(4006, "2026-06-01T08:00:00", "2026-06-01T18:00:00", EggState::Running, 0, false, 7200)}};
    v.openedNum = 3;
    v.cacheEggId = -1;
    v.offlineGold = INT64_MAX_VALUE;
    v.lastCollectTime = At("2026-06-01T12:00:00.1234567");
    v.realRefreshTime = At("2026-05-31T23:59:59.9999990");
    v.lastGetJewelWatchTime = At("1970-01-01T05:30:00");
    v.lastAccHatchWatchTime = At("9999-12-31T23:59:59");
    v.limitWatchTime = 5;
    v.curCity = 2004;
    v.cityOwns = {{{2001, true, 4200}, {2002, false, INT_MAX_VALUE}}};
    v.gameTotal = 1284;
    v.finishedTotal = 977;
    v.superProgress = 38;
    v.damages = Map({{3, 4210}, {2, 130}});
    // Assigned but empty, as is buyGoods below. GuideView leaves both unassigned, so the two view
    // files together cover an empty member and one that was never set.
    v.upgrades = IntMap{};
    v.bagItems = {{{3001, 4294967294}}};
    v.buyGoods = std::vector<int>{};
    v.giftList = {{{RewardType::Gold, 9000, 9000}, {RewardType::Item, 3002, 3}}};
    return v;
}

UserExtraInfo GuideView() {
    // Three members are assigned and the others stay as constructed, which shows what the text
    // does with members that nobody filled in.
    UserExtraInfo v;
    v.guideIndex = 1;
    v.showLikePlayNum = 3;
    v.guideEgg = true;
    return v;
}

// Responses travel as objects; their text is what the console and the logs show.
template <class T>
std::pair<std::string, std::function<OJson()>> Response(const char* name, std::function<void(T&)> fill) {
    // The name doubles as the name of the expected file. The closure keeps its own copy of fill,
    // because it runs after this function has returned, and it builds a new record on each call,
    // so no response sees values left by another.
    return {name, [fill] {
                T record;
                fill(record);
                return record.Write();
            }};
}

std::vector<std::pair<std::string, std::function<OJson()>>> Responses() {
    return {
        Response<S2CLoginResponse>("S2CLoginResponse",
                                   [](auto& r) {
                                       r.info = {"玩家 \"Q\"", INT64_MAX_VALUE, 0, 365};
                                       r.extra = FullView();
                                   }),
        Response<S2CEvolutionResponse>("S2CEvolutionResponse", [](auto& r) { r.type = 4; }),
        Response<S2CChangeCityResponse>("S2CChangeCityResponse", [](auto& r) { r.cityId = 2003; }),
        Response<S2CChangeMonsterResponse>("S2CChangeMonsterResponse", [](auto& r) { r.SetActionError(1, "", false); }),
        Response<S2CUpgradeMonsterResponse>("S2CUpgradeMonsterResponse",
                                            [](auto& r) {
                                                r.monsterId = 1001;
                                                r.level = 6;
                                            }),
        Response<S2CFeedMonsterResponse>("S2CFeedMonsterResponse",
                                         [](auto& r) {
                                             // This answer has an error code together with a
                                             // message, while the Buy answer below has a code with
                                             // an empty message, so the files hold both forms.
                                             r.SetActionError(ActionErrorCode::LimitTool, "材料不足", false);
                                             r.monsterId = 1003;
                                         }),
        Response<S2CComposeResponse>("S2CComposeResponse", [](auto& r) { r.itemId = 3003; }),
        Response<S2COfflineResponse>("S2COfflineResponse", [](auto&) {}),
        Response<S2CBattleStartResponse>("S2CBattleStartResponse",
                                         [](auto& r) {
                                             r.cityId = 2001;
                                             r.gameTimes = 1285;
                                             r.finishedTimes = 977;
                                         }),
        Response<S2CBattleOverResponse>("S2CBattleOverResponse",
                                        [](auto& r) {
                                            r.cityId = 2001;
                                            r.coin = 850;
                                            r.progress = 100;
                                            // The same drop id appears twice and must stay twice,
                                            // in this order.
                                            r.drops = {3001, 3004, 3001};
                                        }),
        Response<S2CRewardResponse>("S2CRewardResponse",
                                    [](auto& r) {
                                        r.rewardType = 2;
                                        r.extValue = "3";
                                        r.list = {{RewardType::Gold, 2550, 0}, {RewardType::Item, 3004, 2}};
                                    }),
        Response<S2CBuyResponse>("S2CBuyResponse",
                                 [](auto& r) {
                                     r.SetActionError(ActionErrorCode::LimitDiamond, "", false);
                                     r.goodsId = 1;
                                 }),
        Response<S2CEggResponse>("S2CEggResponse",
                                 [](auto& r) {
                                     r.eggId = 4006;
                                     r.opeType = 3;
                                 }),
        Response<S2CGiftResponse>("S2CGiftResponse",
                                  [](auto& r) {
                                      r.isNew = true;
                                      r.list = {{RewardType::Gold, 9000, 9000}, {RewardType::Diamond, 20, 0}};
                                  }),
        Response<S2CGuideResponse>("S2CGuideResponse",
                                   [](auto& r) {
                                       r.guideOver = true;
                                       r.guideIndex = 5;
                                       r.guideType = 0;
                                   }),
        Response<S2CGMResponse>("S2CGMResponse", [](auto& r) { r.gmMsg = TRICKY_TEXT; }),
        Response<S2CSyncProperty>("S2CSyncProperty",
                                  [](auto& r) {
                                      // Each value is a string, whatever the property. Gold is the
                                      // decimal text of the largest 64-bit integer, and the two
                                      // views are dumped to JSON first and then placed in the
                                      // string, so their quotes are escaped once more when the
                                      // response itself is dumped.
                                      r.list = {{PropertyType::Gold, "9223372036854775807"},
                                                {PropertyType::Guide, RecordJson::Write(GuideView()).dump()},
                                                {PropertyType::Monster, RecordJson::Write(FullView()).dump()}};
                                  }),
        Response<S2CUserMsgAnnounce>("S2CUserMsgAnnounce",
                                     [](auto& r) {
                                         r.list = {Message(7, PropertyType::City, 2003, 1, 0, 3, 0, ""),
                                                   Message(8, PropertyType::Diamond, 0, 20, 100, 9, 0, TRICKY_TEXT)};
                                     }),
    };
}

}  // namespace

class RecordTextTest : public ServerTest {
protected:
    // Date-times are written in local time: one zone with a half-hour offset for every machine.
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        // POSIX counts the offset as what must be added to local time to get UTC, so -5:30 means
        // five and a half hours ahead of UTC. The angle brackets allow a sign and digits in the
        // zone's name.
        setenv("TZ", "<+0530>-5:30", 1);
        tzset();
        // The base class pins the clock from a date-time text, so the zone has to be in force
        // before it runs.
        ServerTest::SetUp();
    }

    // Undoes SetUp in reverse order: the base class finishes while the test zone still holds, then
    // the variable goes back to its former state. Without this the zone would leak into later
    // tests of the same process.
    void TearDown() override {
        ServerTest::TearDown();
        if (_savedTz) setenv("TZ", _savedTz->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    // The stored record of the late-game account, as a fresh user holding the fixture's values.
    static std::string LateGameRecord() {
        LocalUser user("USER", "");
        LocalUserInfo& info = user.Info();
        info.RegisterTime = At("2025-12-24T23:59:59.5000000");
        info.LoginTime = At("2026-06-01T12:00:00");
        info.LoginCount = INT_MAX_VALUE;
        info.LoginDayNum = 160;
        info.RoleName = TRICKY_TEXT;
        info.Gold = INT64_MAX_VALUE;
        info.Diamond = 0;
        FillComponents(user.Extra());
        return user.toJson();
    }

private:
    // Empty when TZ was not set at all, which differs from TZ set to an empty string: the first is
    // restored by removing the variable, the second by setting it again.
    std::optional<std::string> _savedTz;
};

TEST_F(RecordTextTest, StoredUserRecordWritesItsFileAndReadsBackToTheSameBytes) {
    ExpectFile("LocalUser", LateGameRecord());
    const std::string fixture = Fixture("LocalUser");
    QStorage::I().setBool(LocalKey::VERSION_1_0_8, true);  // no migration on this read
    // The user is loaded from the file, not from the text written above, so a fault in writing
    // can't hide one in reading.
    LocalUser read("USER", fixture);
    EXPECT_EQ(read.toJson(), fixture);
}

// What a load does not keep is still written: the pending rewards and what was announced.
TEST_F(RecordTextTest, ComponentsNotReadBackWriteTheirWholeState) {
    LocalUser user("USER", "");
    auto& reward = user.Extra().GetComp<CompReward>();
    reward.lastReward = {{RewardType::Gold, 2550, 0}, {RewardType::Item, 3004, 2}};
    reward.giftRefreshValue = 2;
    reward.giftList = {{RewardType::Gold, 9000, 9000}};
    ExpectFile("CompReward", reward.Write().dump());
    auto& message = user.Extra().GetComp<CompMessage>();
    message.messageId = 9;
    message.lastSendId = 8;
    message.msgs = {Message(9, PropertyType::Egg, 4007, 1, 0, 8, 0, "")};
    ExpectFile("CompMessage", message.Write().dump());
}

TEST_F(RecordTextTest, ClientViewsWriteTheirFilesAndReadBackToTheSameBytes) {
    // std::pair deduces const char* for both literals although their lengths differ, so the two
    // pairs have one type and can share a list.
    for (const auto& [name, view] :
         {std::pair{"UserExtraInfo", FullView()}, std::pair{"UserExtraInfoGuide", GuideView()}}) {
        ExpectFile(name, RecordJson::Write(view).dump());
        // A new view for each file, so that nothing from the first can fill a gap in the second.
        UserExtraInfo read;
        RecordJson::Read(RecordJson::Parse(Fixture(name)), read);
        ExpectFile(name, RecordJson::Write(read).dump());
    }
}

TEST_F(RecordTextTest, RunResultWritesItsFileAndReadsBackToTheSameBytes) {
    BattleResult result;
    result.city = 2011;
    result.coin = INT_MAX_VALUE;
    result.distance = 0;
    result.drops = {3001, 3004, 3001};
    // Keys again out of order, with one value beyond 32 bits, while coin stands at the limit of
    // int and distance at zero.
    result.damages = Map({{7, 3}, {2, 14}, {3, INT64_MAX_VALUE}});
    ExpectFile("BattleResult", RecordJson::Write(result).dump());
    BattleResult read;
    RecordJson::Read(RecordJson::Parse(Fixture("BattleResult")), read);
    ExpectFile("BattleResult", RecordJson::Write(read).dump());
}

TEST_F(RecordTextTest, EveryResponseWritesItsFile) {
    // The comparison doesn't stop the test at a mismatch, so one run names every response whose
    // text has changed.
    for (const auto& [name, write] : Responses()) ExpectFile(name, write().dump());
}

// Saves write the text straight from the fields; it must be the dump's text to the byte, for
// every character a stored text may hold.
TEST_F(RecordTextTest, TextWrittenFromTheFieldsIsTheDumpsText) {
    std::string everyAscii;
    // Starts at 1 and ends at 127, which covers the control characters, the quote, the backslash
    // and DEL. The zero byte has a case of its own below.
    for (int c = 1; c < 0x80; ++c) everyAscii += static_cast<char>(c);
    // The length 3 is needed for "a\0b": without it the constructor would stop at the zero byte
    // and test a plain "a".
    for (const std::string& text : {std::string(), everyAscii, std::string("a\0b", 3), TRICKY_TEXT}) {
        S2CGMResponse record;
        record.gmMsg = text;
        std::string written;
        // Appends to the string it is given, so written has to be new for each text.
        RecordJson::AppendText(written, record);
        EXPECT_EQ(written, RecordJson::Write(record).dump());
    }
    LocalUser user("USER", "");
    FillComponents(user.Extra());
    // Parsing and dumping again gives the same bytes only if ToText already used the dump's
    // spacing, number forms and escapes.
    EXPECT_EQ(user.Extra().ToText(), OJson::parse(user.Extra().ToText()).dump());
}
