/*
 * Runs video and banner requests through ADMgr against the desktop ad service and checks
 * callbacks, events, counters and records. A video request has two answers: the REQUEST_AD_RESULT
 * event says on a later frame whether a video was found, and the callback says whether it was
 * watched to the end. Time moves only when a test calls Frame or Advance, so checks placed before
 * such a call show what happens at once.
 */
#include "SdkFixture.h"

#include "sdk/RecordEvent.h"
#include "sdk/SdkMgr.h"

class ADMgrTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        SdkMgr::SetTipPresenter([this](const std::string& t) { tips.push_back(t); });
    }
    void TearDown() override {
        // The presenter captures this fixture, so it is taken out before the fixture goes away.
        SdkMgr::SetTipPresenter(nullptr);
        SdkTest::TearDown();
    }
    std::vector<std::string> tips;
    std::vector<bool> results;
    // Each callback made here appends to the same list, so its size is the number of answers and
    // its order their order.
    std::function<void(bool)> Record() {
        return [this](bool ok) { results.push_back(ok); };
    }
};

TEST_F(ADMgrTest, AWatchedVideoPaysOnce) {
    EventCounter adResult(ADMgr::REQUEST_AD_RESULT);
    ADMgr::I().PlayVedio("MainUI", Record());
    Frame();
    EXPECT_EQ(adResult.count, 1);
    EXPECT_TRUE(*QEventValue<bool>(adResult.last));
    ASSERT_TRUE(ads->overlay().visible);
    EXPECT_EQ(ADMgr::I().VideoOpenTime, 1) << "VideoPlaySuccess from the service";

    Advance(6, 0.25);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(ADMgr::I().VideoSuccessTime, 1);
    EXPECT_EQ(Count(RecordEvent::VideoSuccess), 1);
    EXPECT_TRUE(Logged("Closed rewarded  -> Completed True"));

    // A second completion notice for the same video (the service's other form) pays nothing.
    ADMgr::I().CompleteMethod("admob", true);
    ADMgr::I().CompleteMethod(true);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(ADMgr::I().VideoSuccessTime, 1);
}

TEST_F(ADMgrTest, ClosingEarlyEndsWithoutReward) {
    ADMgr::I().PlayVedio("EggUI", Record());
    Advance(2, 0.25);
    // Closing answers the requester directly; no frame is needed before the checks.
    ads->CloseVideo();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Count(RecordEvent::VideoFailed), 1);
    EXPECT_EQ(ADMgr::I().VideoSuccessTime, 0);
    EXPECT_FALSE(ADMgr::I().requestVideo);
}

TEST_F(ADMgrTest, ASecondTapWithinASecondIsIgnored) {
    ADMgr::I().PlayVedio("MainUI", Record());
    bool secondCalled = false;
    // The refused tap gets a tip but no callback, not even with false, and it is not counted as a
    // request.
    ADMgr::I().PlayVedio("MainUI", [&](bool) { secondCalled = true; });
    EXPECT_EQ(tips, std::vector<std::string>{"请勿频繁点击"});
    Advance(6, 0.25);
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(ADMgr::I().VideoReqTime, 1);
}

TEST_F(ADMgrTest, NoVideoTellsTheRequesterAtOnce) {
    // This replaces the service made by the fixture, so the test keeps away from the `ads`
    // pointer.
    Advertising::Use(std::make_unique<DesktopAds>(DesktopAdSettings{true, false}));
    Advertising::I().Init();
    EventCounter adResult(ADMgr::REQUEST_AD_RESULT);
    ADMgr::I().PlayVedio("MainUI", Record());
    // The callback has already run when PlayVedio returns, while the event waits for the next
    // frame.
    EXPECT_EQ(results, std::vector<bool>{false}) << "before the event";
    EXPECT_EQ(adResult.count, 0);
    Frame();
    EXPECT_EQ(adResult.count, 1);
    EXPECT_FALSE(*QEventValue<bool>(adResult.last));
    EXPECT_EQ(Count(RecordEvent::VideoNoFill), 1);
    EXPECT_FALSE(ADMgr::I().requestVideo);
}

TEST_F(ADMgrTest, AWaitingLoaderPlaysTheVideoOnceItLoads) {
    auto empty = std::make_unique<DesktopAds>(DesktopAdSettings{true, true, 0.5f, 3.0f, 1.0f});
    // The raw pointer is taken before the move, since `empty` is null afterwards and the service
    // owns the object.
    DesktopAds* service = empty.get();
    Advertising::Use(std::move(empty));
    // Fill rate 0.5: the first load misses, the next one fills.
    Advertising::I().Init();
    // With this flag set, a missing video does not answer false at once as in the test above; the
    // request stays open until a load fills.
    ADMgr::I().waitingVideo = true;
    ADMgr::I().PlayVedio("AdLoading", Record());
    EXPECT_TRUE(results.empty()) << "the loading window is waiting";
    Advance(1.5, 0.25);
    EXPECT_TRUE(service->overlay().visible);
    Advance(4, 0.25);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ADMgrTest, AdvertiserFollowsTheNetwork) {
    struct Case {
        AdPlat plat;
        int advertiser;
    } cases[] = {{AdPlat::None, 4}, {AdPlat::Admob, 0}, {AdPlat::Facebook, 7}, {AdPlat::Vanta, 4}};
    for (const auto& c : cases) {
        // The type is set before the request because the advertiser is read from the video just
        // played.
        ADMgr::I().SetAdType(c.plat);
        ADMgr::I().PlayVedio("MainUI", Record());
        EXPECT_EQ(ads->lastAdvertiser(), c.advertiser) << AdPlatName(c.plat);
        ads->CloseVideo();
        Advance(3, 0.25);  // the guard second passes and the next video loads
    }
    EXPECT_TRUE(Logged("当前广告策略 = Facebook"));
}

TEST_F(ADMgrTest, BannerCountsAndEvents) {
    EXPECT_TRUE(ADMgr::I().ShowBanner());
    Frame();
    EXPECT_TRUE(ads->bannerShowing());
    EXPECT_EQ(ADMgr::I().BannerReqTime, 1);
    EXPECT_EQ(ADMgr::I().BannerShowTime, 1);
    EXPECT_EQ(Count(RecordEvent::BannerSuccess), 1);
    ADMgr::I().ShowBanner();  // already up
    Frame();
    EXPECT_EQ(Count(RecordEvent::BannerUnneed), 1);
    ADMgr::I().HideBanner();
    EXPECT_FALSE(ads->bannerShowing());

    ads->settings.bannerAvailable = false;
    // The refusal is returned and recorded at once, without a frame in between.
    EXPECT_FALSE(ADMgr::I().ShowBanner());
    EXPECT_EQ(Count(RecordEvent::BannerFailed), 1);

    EXPECT_FALSE(ADMgr::I().NeedShowBanner());
    int popups = 2;
    ADMgr::I().SetPopupCountSource([&] { return popups; });
    EXPECT_TRUE(ADMgr::I().NeedShowBanner());
    // The source refers to the local `popups`, so it must be removed before the test returns.
    ADMgr::I().SetPopupCountSource(nullptr);
}
