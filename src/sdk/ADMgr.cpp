/*
 * Takes a rewarded video request through to its outcome, and shows or hides the banner. PlayVedio
 * stores the position and callback, then calls ShowAvailableVideo or, with no video available,
 * normally answers false. When the service closes the video, CompleteMethod leads to Completed,
 * which answers the callback and records the result. Moments the service reports travel as game
 * events to the handlers at the end, which feed the counters and analytics. Init sets up both
 * halves of that route, so no moment is heard before it.
 */
#include "sdk/ADMgr.h"

#include "core/QLog.h"
#include "core/StrFormat.h"
#include "engine/Timers.h"
#include "engine/ads/Advertising.h"
#include "sdk/QNetUtil.h"
#include "sdk/RecordEvent.h"
#include "sdk/SDKEvent.h"
#include "sdk/SdkMgr.h"
#include "sdk/VedioState.h"

std::string AdPlatName(AdPlat plat) {
    switch (plat) {
        case AdPlat::None: return "None";
        case AdPlat::Admob: return "Admob";
        case AdPlat::Facebook: return "Facebook";
        case AdPlat::Vanta: return "Vanta";
    }
    // Reached by a value outside the enum: the number 9 cast to AdPlat prints as "9".
    return std::to_string(int(plat));
}

void ADMgr::Init() {
    waitingVideo = false;
    requestVideo = false;
    vedioPos.clear();
    auto& events = QEventMgr::I();
    events.addEvent(SDKEvent::BannerShowSuccess, this, QBind(this, &ADMgr::OnBannerShow));
    events.addEvent(SDKEvent::VideoPlaySuccess, this, QBind(this, &ADMgr::OnVideoPlay));
    events.addEvent(SDKEvent::VideoLoadSuccess, this, QBind(this, &ADMgr::OnVideoLoaded));
    events.addEvent(SDKEvent::BannerUnneed, this, QBind(this, &ADMgr::OnBannerUnneed));
    // The service reports its moments; they reach the handlers above as game events.
    Advertising::I().SetMomentListener([](AdMoment moment) {
        switch (moment) {
            case AdMoment::BannerShown: QEventMgr::I().dispatchEvent(SDKEvent::BannerShowSuccess); break;
            case AdMoment::BannerUnneeded: QEventMgr::I().dispatchEvent(SDKEvent::BannerUnneed); break;
            case AdMoment::VideoStarted: QEventMgr::I().dispatchEvent(SDKEvent::VideoPlaySuccess); break;
            case AdMoment::VideoLoaded: QEventMgr::I().dispatchEvent(SDKEvent::VideoLoadSuccess); break;
        }
    });
}

void ADMgr::Reset() {
    Timers::Cancel(_guardTimer);
    waitingVideo = requestVideo = _videoShowing = false;
    vedioPos.clear();
    _vedioBack = nullptr;
    _adType = AdPlat::None;
    ClearAdCacheTime();
}

// Without a popup source the answer is false; calling an empty std::function would throw.
bool ADMgr::NeedShowBanner() const { return _popupCount && _popupCount() > 0; }

int ADMgr::ConvertAdSupport() const {
    QLog::Log("当前广告策略 = " + AdPlatName(_adType));
    switch (_adType) {
        case AdPlat::Admob: return 0;
        case AdPlat::Facebook: return 7;
        // None and Vanta both land here.
        default: return 4;
    }
}

bool ADMgr::ShowBanner() {
    // Counts the request whether or not a banner is available; BannerShowTime rises later, when
    // the service reports it shown.
    ++BannerReqTime;
    SdkMgr::I().LogEvent(RecordEvent::BannerRequest);
    IAdvertising& ads = Advertising::I();
    if (ads.IsBannerAvailable()) {
        ads.ShowBanner(ConvertAdSupport());
        return true;
    }
    SdkMgr::I().LogEvent(RecordEvent::BannerFailed);
    return false;
}

void ADMgr::HideBanner() { Advertising::I().HideBanner(); }

void ADMgr::PlayVedio(const std::string& pos, std::function<void(bool)> callback) {
    if (requestVideo) {
        SdkMgr::ShowTip(TIP_TOO_FAST);
        return;
    }
    requestVideo = true;
    // Each accepted request takes a new serial. The guard started for request 4 clears
    // requestVideo only while the serial is still 4, so it can't open the gate for request 5.
    const uint64_t serial = ++_requestSerial;
    Timers::Cancel(_guardTimer);
    _guardTimer = Timers::DelayUnscaled(REQUEST_GUARD_SECONDS, [this, serial] {
        if (serial == _requestSerial) requestVideo = false;
    });

    SdkMgr::I().LogEvent(RecordEvent::VideoRequest);
    vedioPos = pos;
    _vedioBack = std::move(callback);
    ++VideoReqTime;
    QNetUtil::SendVedioEvent(pos, VedioState::Request);

    if (Advertising::I().IsRewardedVideoAvailable()) {
        ShowAvailableVideo();
        return;
    }
    // Nothing is being shown, so the gate opens at once and a retry needn't wait out the guard.
    requestVideo = false;
    QNetUtil::SendVedioEvent(vedioPos, VedioState::LoadFailed);
    SdkMgr::I().LogEvent(RecordEvent::VideoNoFill);
    // While waitingVideo is set the callback stays stored, so that OnVideoLoaded can still play a
    // video and Completed can answer it. Otherwise it is moved out before the call, because the
    // callback may itself start a PlayVedio that stores a new one.
    if (!waitingVideo && _vedioBack) {
        auto back = std::move(_vedioBack);
        _vedioBack = nullptr;
        back(false);
    }
    QEventMgr::I().dispatchEvent(REQUEST_AD_RESULT, MakeEventArg(false));
}

void ADMgr::ShowAvailableVideo() {
    SdkMgr::I().LogEvent(RecordEvent::VideoShow);
    QEventMgr::I().dispatchEvent(REQUEST_AD_RESULT, MakeEventArg(true));
    // Set before the service is called, because Completed ignores a notice that arrives while this
    // is false.
    _videoShowing = true;
    Advertising::I().ShowRewardedVideo(ConvertAdSupport(), [this](bool completed) { CompleteMethod(completed); });
}

void ADMgr::CompleteMethod(bool completed) {
    requestVideo = false;
    QLog::Log("Closed rewarded  -> Completed " + ToText(completed));
    Completed(completed);
}

// Both forms end in Completed, so if both arrive for one video, the first clears _videoShowing and
// the second is dropped.
void ADMgr::CompleteMethod(const std::string& advertiser, bool completed) {
    QLog::Log("Closed rewarded from: " + advertiser + " -> Completed " + ToText(completed));
    Completed(completed);
}

void ADMgr::Completed(bool completed) {
    // One video pays once: a second notice for the same video, or one with no video shown, is
    // ignored.
    if (!_videoShowing) {
        QLog::LogWarning("video completion ignored: no video is playing");
        return;
    }
    _videoShowing = false;
    if (_vedioBack) {
        auto back = std::move(_vedioBack);
        _vedioBack = nullptr;
        back(completed);
    }
    if (completed) {
        QLog::Log("观看视频成功");
        ++VideoSuccessTime;
        QNetUtil::SendVedioEvent(vedioPos, VedioState::Success);
        SdkMgr::I().LogEvent(RecordEvent::VideoSuccess);
    } else {
        QLog::Log("观看视频失败");
        QNetUtil::SendVedioEvent(vedioPos, VedioState::Failed);
        SdkMgr::I().LogEvent(RecordEvent::VideoFailed);
    }
}

void ADMgr::ClearAdCacheTime() {
    // HeartTick calls this after each heartbeat, so the counters then start again from zero.
    BannerReqTime = BannerShowTime = BannerOpenTime = 0;
    VideoReqTime = VideoOpenTime = VideoSuccessTime = 0;
}

void ADMgr::OnBannerShow() {
    ++BannerShowTime;
    SdkMgr::I().LogEvent(RecordEvent::BannerSuccess);
}

void ADMgr::OnVideoPlay() { ++VideoOpenTime; }

void ADMgr::OnVideoLoaded() {
    if (!waitingVideo || _videoShowing) return;
    QLog::Log("视频又加载成功了，还在等待中，开始播放！");
    if (Advertising::I().IsRewardedVideoAvailable()) ShowAvailableVideo();
}

void ADMgr::OnBannerUnneed() { SdkMgr::I().LogEvent(RecordEvent::BannerUnneed); }
