/*
 * Checks how a login answer becomes Policy state: the weighted link choice, the heartbeat
 * intervals and their tick, and the advert network. LoadLinks passes a LoginResponse through
 * setNetData and then adds the link objects itself, so Draw can pick links without a download.
 * Policy is a singleton; the fixture resets it around each test, and a test that loads several
 * times resets it in between unless the carry-over is what it checks.
 */
#include "SdkFixture.h"

#include "sdk/LoginResponse.h"

namespace {
void LoadLinks(std::vector<std::pair<std::string, int>> weights, bool open = true) {
    Policy& p = Policy::I();
    LoginResponse msg;
    msg.adPlatform = "1";
    msg.linkWeight = std::move(weights);
    msg.userData = open ? R"({"openLink":true,"adPlatform":1})" : R"({"openLink":false,"adPlatform":1})";
    p.setNetData(msg);
    // Entries are appended, so loading twice without a reset or a clear would leave the links of
    // the first load in the list.
    for (const auto& [id, w] : p.linkWeightMap) p.linkInfoMap.emplace_back(id, std::make_shared<LinkInfo>(id));
}

std::vector<std::string> Draw(int n) {
    std::vector<std::string> ids;
    for (int i = 0; i < n; ++i) {
        // A null answer is written as "-", so a draw without a result keeps its place in the list.
        auto info = Policy::I().RandomLinkInfo();
        ids.push_back(info ? info->linkId : "-");
    }
    return ids;
}
}  // namespace

using PolicyTest = SdkTest;

TEST_F(PolicyTest, WeightedLinksNeverRepeatTheLastOne) {
    LoadLinks({{"A", 1}, {"B", 1}});
    // With two links, leaving out the last one forces them to alternate: after the first A no
    // choice is left.
    EXPECT_EQ(Draw(4), (std::vector<std::string>{"A", "B", "A", "B"}));

    Policy::I().Reset();
    LoadLinks({{"A", 5}});
    // A single link has to be allowed to repeat, or there would be nothing to draw after the first
    // time.
    EXPECT_EQ(Draw(3), (std::vector<std::string>{"A", "A", "A"}));

    Policy::I().Reset();
    LoadLinks({{"A", 0}, {"B", 0}});
    EXPECT_EQ(Draw(2), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(Policy::I().m_curLinkId, "");

    Policy::I().Reset();
    LoadLinks({{"A", 1}, {"B", 1}}, false);
    EXPECT_EQ(Draw(1), std::vector<std::string>{"-"});
    EXPECT_EQ(Policy::I().GetInfoById("A"), nullptr);
}

TEST_F(PolicyTest, NewWeightsReplaceTheOldSum) {
    LoadLinks({{"A", 1}});
    Draw(1);
    // Only the link objects are cleared, with no Reset, so the second setNetData itself has to
    // drop the weight of A.
    Policy::I().linkInfoMap.clear();
    LoadLinks({{"B", 2}, {"C", 2}});
    for (const auto& id : Draw(6)) EXPECT_NE(id, "A");
}

TEST_F(PolicyTest, HeartbeatIntervalsKeepOnlyPositiveNumbers) {
    struct Case {
        const char* accPlane;
        std::vector<int> expected;
    } cases[] = {
        {"60,120,300", {60, 120, 300}},
        {"60, abc,-5,0,120", {60, 120}},
        {"", {}},
        {"x,y", {}},
        {"99999999999999999999", {}},
        {"30", {30}},  // a shorter answer after a longer one rebuilds the list
    };
    for (const auto& c : cases) {
        LoginResponse msg;
        msg.adPlatform = "0";
        msg.accPlane = c.accPlane;
        msg.accId = "acc";
        Policy::I().setNetData(msg);
        // Spaces are accepted, while words, zero, negative numbers and a number too large for int
        // are dropped one by one: "60, abc,-5,0,120" keeps 60 and 120.
        EXPECT_EQ(Policy::I().heartVec, c.expected) << c.accPlane;
        EXPECT_EQ(Policy::I().m_heartTick != nullptr, !c.expected.empty()) << c.accPlane;
        Policy::I().Reset();
    }
}

TEST_F(PolicyTest, ResumeWaitsForTheRestOfTheInterval) {
    Policy& p = Policy::I();
    p.heartVec = {300};
    p.sendTime = 1000;
    p.pauseTime = 1100;
    p.index = 2;
    // The beat sent at 1000 with a 300-second interval makes the next one due at 1300. The pause
    // came at 1100, so 200 seconds are left to wait, and the index carries on at 2.
    p.startTick(false);
    ASSERT_NE(p.m_heartTick, nullptr);
    EXPECT_EQ(p.m_heartTick->lastCacheTime, 200);
    EXPECT_EQ(p.m_heartTick->Index, 2);
    Frame();
    EXPECT_FLOAT_EQ(p.m_heartTick->waitTime, 200);

    // Online time: the scheduled seconds of the intervals completed so far.
    HeartTick tick(3, -1, {60, 120, 300});
    // Index 3 means three completed intervals: 60 + 120 + 300 = 480.
    EXPECT_EQ(tick.getOnlineTime(), 480);
}

TEST_F(PolicyTest, AnAdPlatformThatIsNotANumberKeepsTheNetwork) {
    ADMgr::I().SetAdType(AdPlat::Admob);
    LoginResponse msg;
    msg.adPlatform = "two";
    msg.accPlane = "60";
    msg.accId = "acc";
    Policy::I().setNetData(msg);
    EXPECT_EQ(ADMgr::I().AdType(), AdPlat::Admob);
    EXPECT_EQ(Policy::I().heartVec, std::vector<int>{60}) << "the rest is still applied";
}
