// The whole backend road over the loopback: login -> policy -> heartbeat -> link list -> pictures,
// and the ways each step can fail.
#include "SdkFixture.h"
#include "TestBackend.h"

#include "engine/Files.h"
#include "sdk/ADRes.h"
#include "sdk/QNetUtil.h"
#include "sdk/RecordEvent.h"
#include "sdk/SDK.h"
#include "sdk/SDKEvent.h"

namespace fs = std::filesystem;

// Gives each test a loopback server of its own. It is a member, so it exists before SetUp asks for
// its address and outlives TearDown.
class BackendTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        Configure(backend.Url());
    }

    // Returns on either outcome, so callers check which one came. It looks at all recorded events:
    // a test that logs in twice clears `events` first, or the wait ends on the earlier login. A
    // failed assert here leaves only this helper, not the test.
    void Login() {
        StartBackendIfConfigured();
        ASSERT_TRUE(RunUntil([&] { return Count(RecordEvent::LoginSucc) + Count(RecordEvent::LoginFailed) > 0; }));
    }

    TestBackend backend;
};

TEST_F(BackendTest, LoginAppliesPolicyThenHeartbeatLinksAndPictures) {
    // The counters are made before the login so that no event slips past them.
    EventCounter parsed(SDKEvent::ParseLinkSuccess);
    EventCounter pictures(SDKEvent::ADResDownSuccess);
    Login();

    const auto login = backend.Calls("/DbCore/Login");
    ASSERT_EQ(login.size(), 1u);
    // The whole text is compared, so the order of the fields counts as much as their values.
    EXPECT_EQ(login[0].plain, std::string("appId=g1&deviceId=") + FakeNative::INSTALL_ID + "&country=DE&mod=Model X");
    EXPECT_EQ(Count(RecordEvent::LoginRequest), 1);
    EXPECT_EQ(Count(RecordEvent::LoginSucc), 1);
    // The answer is kept word for word; this is what a later failed login falls back to.
    EXPECT_EQ(QStorage::I().getString(QNetHttp::LOCAL_KEY), TestBackend::DefaultLogin());

    Policy& policy = Policy::I();
    EXPECT_EQ(ADMgr::I().AdType(), AdPlat::Facebook) << "userData decides over adPlatform";
    // These are gaps between beats, not times since login: the second beat comes at 60 + 120 = 180
    // s, the time it reports below.
    EXPECT_EQ(policy.heartVec, (std::vector<int>{60, 120, 300}));
    EXPECT_EQ(policy.m_accessId, "acc-1");
    EXPECT_TRUE(policy.OpenFirstLink());

    // The event comes once per link whose pictures are complete, here for A and for B.
    ASSERT_TRUE(RunUntil([&] { return pictures.count == 2; }));
    EXPECT_EQ(parsed.count, 1);
    EXPECT_EQ(QStorage::I().getString(Policy::LINK_FILE_KEY), "v1");
    ASSERT_EQ(policy.linkInfoMap.size(), 2u);
    for (const auto& [id, info] : policy.linkInfoMap) {
        EXPECT_TRUE(info->LoadOK) << id;
        // Pictures are numbered from 0 up to and including imgCount, so B with a count of 0 still
        // has one.
        for (int i = 0; i <= info->imgCount; ++i)
            EXPECT_TRUE(ADRes::LooksLikePng(ADRes::I().GetLinkFile(*info, i))) << id << i;
    }
    EXPECT_EQ(policy.GetInfoById("A")->pkgName, "com.maker.a");
    EXPECT_EQ(policy.GetInfoById("B")->imgCount, 0) << "imgCount given as text";
    EXPECT_EQ(backend.Calls("/Link/A/1.png").size(), 1u);

    // The first heartbeat goes out after 60 s with the online time 60.
    ADMgr::I().BannerReqTime = 2;
    ADMgr::I().VideoSuccessTime = 1;
    // 59 s and then 1.5 s more bracket the 60 s mark, so a beat sent early would show as well as
    // one that is missing.
    Advance(59);
    EXPECT_TRUE(backend.Calls("/DbCore/Access").empty());
    Advance(1.5);
    // Advance moves the clock, but the answer travels over a real connection, so it has to be
    // waited for.
    ASSERT_TRUE(RunUntil([&] { return Count(RecordEvent::OnlineSucc) == 1; }));
    const auto beat = backend.Calls("/DbCore/Access");
    ASSERT_EQ(beat.size(), 1u);
    EXPECT_EQ(beat[0].Param("time"), "60");
    EXPECT_EQ(beat[0].Param("accId"), "acc-1");
    EXPECT_EQ(beat[0].Param("bannerReq"), "2");
    EXPECT_EQ(beat[0].Param("videoSucc"), "1");
    EXPECT_EQ(ADMgr::I().BannerReqTime, 0) << "counters restart after each heartbeat";

    // The next one 120 s later with 180.
    Advance(120.5);
    ASSERT_TRUE(RunUntil([&] { return Count(RecordEvent::OnlineSucc) == 2; }));
    EXPECT_EQ(backend.Calls("/DbCore/Access").back().Param("time"), "180");
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(backend.Errors().empty()) << backend.Errors().front();

    // Neither the access id nor the device id reaches a log line.
    EXPECT_FALSE(Logged("acc-1"));
    EXPECT_FALSE(Logged(FakeNative::INSTALL_ID));
}

TEST_F(BackendTest, FailedLoginFallsBackToTheStoredAnswer) {
    // The cases fail at different stages. "http 500" and "time-out" carry a perfectly good body,
    // so the status or the delay alone must reject them; "errCode 3" carries an accId that must
    // not reach the policy.
    struct Case {
        const char* name;
        HttpReply reply;
    } cases[] = {
        {"http 500", {500, TestBackend::DefaultLogin()}},
        {"garbage body", {200, "<html>not json"}},
        {"errCode 3", {200, R"({"errCode":3,"errMsg":"banned","accId":"bad"})"}},
        {"wrong types", {200, R"({"errCode":0,"accPlane":[60]})"}},
        {"time-out", {200, TestBackend::DefaultLogin(), "application/json", 3000}},
    };
    // The limit of 300 lies well below the 3000 by which the "time-out" reply is held back.
    QNetHttp::I().limits = {2000, 300, size_t(1) << 20};
    // Differs from the default login in each checked value: accPlane "90" becomes the single
    // interval 90 and adPlatform "3" becomes Vanta.
    const std::string stored =
        R"({"errCode":0,"accId":"old-acc","adPlatform":"3","accPlane":"90","userData":"","linkFile":""})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Emptied each round, so "old-acc" can only have come from the stored answer of this
        // round.
        Policy::I().Reset();
        QStorage::I().setString(QNetHttp::LOCAL_KEY, stored);
        backend.Override("/DbCore/Login", c.reply);
        Login();
        EXPECT_EQ(Count(RecordEvent::LoginFailed), 1);
        EXPECT_EQ(QStorage::I().getString(QNetHttp::LOCAL_KEY), stored) << "a failed answer is never stored";
        EXPECT_EQ(Policy::I().m_accessId, "old-acc");
        EXPECT_EQ(Policy::I().heartVec, std::vector<int>{90});
        EXPECT_EQ(ADMgr::I().AdType(), AdPlat::Vanta);
    }

    // Without a stored answer nothing is applied and no heartbeat starts.
    events.clear();
    Policy::I().Reset();
    QStorage::I().deleteKey(QNetHttp::LOCAL_KEY);
    backend.Override("/DbCore/Login", {500, ""});
    Login();
    EXPECT_EQ(Policy::I().m_accessId, "");
    // No tick exists, so time passing later cannot send a beat without an access id.
    EXPECT_EQ(Policy::I().m_heartTick, nullptr);
}

TEST_F(BackendTest, HeartbeatAnswersDriveTheAccessId) {
    Login();
    // Set after the login, so the session starts with the default id and the first heartbeat's
    // answer is what changes it.
    backend.SetAccessId("acc-2");
    Advance(60.5);
    ASSERT_TRUE(RunUntil([&] { return Count(RecordEvent::OnlineSucc) == 1; }));
    EXPECT_EQ(Policy::I().m_accessId, "acc-2");
    // A new id restarts the schedule: the next beat is 60 s away again, with time 60.
    Advance(60.5);
    ASSERT_TRUE(RunUntil([&] { return backend.Calls("/DbCore/Access").size() == 2; }));
    // Without the restart this beat would have come 120 s after the first and reported 180.
    EXPECT_EQ(backend.Calls("/DbCore/Access").back().Param("time"), "60");
    EXPECT_EQ(backend.Calls("/DbCore/Access").back().Param("accId"), "acc-2");

    backend.Override("/DbCore/Access", {200, R"({"errCode":5})"});
    // The id did not change with the last beat, so the schedule moves on to its second gap instead
    // of starting over.
    Advance(120.5);  // the second interval
    ASSERT_TRUE(RunUntil([&] { return Count(RecordEvent::OnlineFailed) == 1; }));
    EXPECT_EQ(Policy::I().m_accessId, "acc-2");
}

TEST_F(BackendTest, HeartbeatPausesAndResumesWhereItStopped) {
    Login();
    Advance(30);
    QEventMgr::I().dispatchEvent(SDKEvent::OnAppPause);
    // The pause event is delivered in this frame; the tick is still there before it.
    Frame();
    EXPECT_EQ(Policy::I().m_heartTick, nullptr);
    Advance(600);  // in the background: nothing is sent
    EXPECT_TRUE(backend.Calls("/DbCore/Access").empty());
    QEventMgr::I().dispatchEvent(SDKEvent::OnAppResume);
    Frame();
    ASSERT_NE(Policy::I().m_heartTick, nullptr);
    // No beat was sent before the pause (sendTime 0), so the full interval runs again.
    Advance(60.5);
    ASSERT_TRUE(RunUntil([&] { return backend.Calls("/DbCore/Access").size() == 1; }));
    // Neither the 30 s before the pause nor the 600 s in the background are counted as online
    // time.
    EXPECT_EQ(backend.Calls("/DbCore/Access")[0].Param("time"), "60");
}

TEST_F(BackendTest, BrokenLinkListsAndPicturesAreNeverTrusted) {
    EventCounter pictures(SDKEvent::ADResDownSuccess);
    // A list that fails to download leaves no file and no recorded name.
    backend.Override("/Link/linkInfo_v1.json", {500, "oops"});
    Login();
    Advance(1);
    RunUntil([&] { return backend.Calls("/Link/linkInfo_v1.json").size() == 1; });
    Advance(1);
    EXPECT_FALSE(Files::Exists(QNetHttp::GetLinkFilePath()));
    EXPECT_EQ(QStorage::I().getString(Policy::LINK_FILE_KEY), "");

    // A list that is not JSON is deleted and forgotten.
    backend.Override("/Link/linkInfo_v1.json", {200, "{broken"});
    Policy::I().Reset();
    Login();
    // `events` was not cleared, so Login may return on the earlier success; the recorded name is
    // the real sign that the new list came down. The name is written before the content is parsed,
    // which is why it can be seen here and is gone a moment later.
    ASSERT_TRUE(RunUntil([&] { return QStorage::I().getString(Policy::LINK_FILE_KEY) == "v1"; }));
    Advance(1);
    EXPECT_FALSE(Files::Exists(QNetHttp::GetLinkFilePath()));
    EXPECT_EQ(QStorage::I().getString(Policy::LINK_FILE_KEY), "");
    EXPECT_TRUE(Policy::I().linkInfoMap.empty());

    // Hostile ids and counts: ids that leave the folder are dropped, counts are clamped.
    backend.Override("/Link/linkInfo_v1.json",
                     {200, R"({"../../evil":{"imgCount":1},"C":{"appId":"c","imgCount":1000},"D":{"imgCount":"x"}})"});
    // One picture of C fails, another is not a picture.
    backend.Override("/Link/C/3.png", {500, ""});
    backend.Override("/Link/C/4.png", {200, "<html>"});
    Policy::I().Reset();
    events.clear();
    Login();
    // With the count cut from 1000 to 16 this is the last picture, so waiting for it also shows
    // that the failures of 3 and 4 did not stop the rest.
    ASSERT_TRUE(RunUntil([&] { return backend.Calls("/Link/C/16.png").size() == 1; }));
    Advance(1);
    // Only C is left: the first id climbs out of the folder, and D's count is text that is not a
    // number.
    ASSERT_EQ(Policy::I().linkInfoMap.size(), 1u);
    const auto c = Policy::I().linkInfoMap[0].second;
    EXPECT_EQ(c->imgCount, LinkInfo::MAX_IMG_COUNT);
    // One missing picture is enough to keep the link unready and its event unsent.
    EXPECT_FALSE(c->LoadOK);
    EXPECT_EQ(pictures.count, 0);
    // The reply had status 200, so it is the content check that keeps this file from staying on
    // disk.
    EXPECT_FALSE(Files::Exists(ADRes::I().GetLinkFile(*c, 4)));
    EXPECT_FALSE(fs::exists(_dir / "evil"));
    EXPECT_TRUE(backend.Calls("/Link/C/17.png").empty());

    // The next parse fetches only the missing pictures, and now they arrive.
    backend.ClearOverride("/Link/C/3.png");
    backend.ClearOverride("/Link/C/4.png");
    // Works from the list already downloaded, without a new login.
    Policy::I().ParseLinkJson();
    ASSERT_TRUE(RunUntil([&] { return pictures.count == 1; }));
    // Picture 3 was asked for once in vain and once again now, while 5 was already on disk and is
    // not fetched twice.
    EXPECT_EQ(backend.Calls("/Link/C/3.png").size(), 2u);
    EXPECT_EQ(backend.Calls("/Link/C/5.png").size(), 1u);
    EXPECT_TRUE(Policy::I().linkInfoMap[0].second->LoadOK);
}

TEST_F(BackendTest, HostileListNamesAreNotFetched) {
    // Put into an address as they are, these would climb a folder, add a path level or start a
    // query; the fourth is simply 65 characters long.
    for (const std::string& name : std::vector<std::string>{"../x", "a/b", "..", std::string(65, 'a'), "v1?x=1"}) {
        // All other fields keep their default values, so the login itself succeeds and only the
        // list name can be refused.
        nlohmann::json login = nlohmann::json::parse(TestBackend::DefaultLogin());
        login["linkFile"] = name;
        backend.SetLoginAnswer(login.dump());
        Policy::I().Reset();
        events.clear();
        Login();
        Advance(1);
    }
    // rfind with position 0 matches only at the start of the path, so this reads "does not begin
    // with /Link/". The calls of all rounds are still listed, so one pass at the end covers every
    // name.
    for (const auto& call : backend.Calls()) EXPECT_EQ(call.path.rfind("/Link/", 0), std::string::npos) << call.path;
}

TEST_F(BackendTest, RequestsCarryTheirFieldsInContractOrder) {
    QNetUtil::Hello();
    ASSERT_TRUE(RunUntil([&] { return Count(RecordEvent::HelloSucc) == 1; }));
    const auto hello = backend.Calls("/DbCore/Hello");
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0].form, (std::vector<std::pair<std::string, std::string>>{{"api", "new"}}));

    SDK::I().GameId = "g1";
    // The position is sent as game id, underscore and the second argument, so "g1" and "Main&x=1"
    // give "g1_Main&x=1", and the target follows last.
    QNetUtil::ClickLink("app-b", "Main&x=1");
    ASSERT_TRUE(RunUntil([&] { return Count(RecordEvent::ClickGameSuc) == 1; }));
    // Unescaped inside the cipher: the backend splits it itself.
    EXPECT_EQ(backend.Calls("/DbCore/LinkJump")[0].plain,
              std::string("appId=g1&deviceId=") + FakeNative::INSTALL_ID + "&pos=g1_Main&x=1&to=app-b");

    QNetUtil::SendVedioEvent("MainUI", "2");
    ASSERT_TRUE(RunUntil([&] { return backend.Calls("/DbCore/AdRecord").size() == 1; }));
    EXPECT_EQ(backend.Calls("/DbCore/AdRecord")[0].plain, "appId=g1&pos=MainUI&result=2");

    // Status 200 with an empty body still counts as a failed hello.
    backend.Override("/DbCore/Hello", {200, ""});
    QNetUtil::Hello();
    ASSERT_TRUE(RunUntil([&] { return Count(RecordEvent::HelloFailed) == 1; }));
}

TEST_F(BackendTest, DeveloperLogMasksTheAccessId) {
    // Answers are logged only in this mode, so the masking has to be checked with it on.
    QNetHttp::I().openLog = true;
    Login();
    // Shows that the answer was logged at all; otherwise the missing id below would prove nothing.
    EXPECT_TRUE(Logged("请求返回！！！"));
    EXPECT_TRUE(Logged("***"));
    EXPECT_FALSE(Logged("acc-1"));
}

TEST_F(BackendTest, NothingLeavesTheMachineUnlessConfigured) {
    struct Case {
        const char* host;
        const char* gameId;
    } cases[] = {
        {"", "g1"},
        {"__server__", ""},
        {"http://example.com", "g1"},       // plain http off the machine
        {"https://u:p@example.com", "g1"},  // user info
        {"__server__/api", "g1"},           // a path
        {"ftp://127.0.0.1", "g1"},
    };
    for (const auto& c : cases) {
        std::string host = c.host;
        // The server's address is known only at run time, so the table holds a marker of 10
        // characters; whatever follows it, such as "/api", is kept.
        if (host.rfind("__server__", 0) == 0) host = backend.Url() + host.substr(10);
        Configure(host, c.gameId);
        StartBackendIfConfigured();
        // The ad record and the video request reach the network by other ways than the login, so
        // they are tried with each bad setting too.
        QNetUtil::SendVedioEvent("MainUI", "0");
        ADMgr::I().PlayVedio("MainUI", nullptr);
        Advance(2);
    }
    // The good address is restored so that the key alone can be the reason for silence: it has 10
    // characters, while DES takes 8 bytes.
    Configure(backend.Url());
    QStorage::I().setString(BackendConfig::DES_KEY_KEY, "toolongkey");
    StartBackendIfConfigured();
    Advance(1);
    // Calls() without a path lists every request, so this one check covers all the rounds above.
    EXPECT_TRUE(backend.Calls().empty());
}
