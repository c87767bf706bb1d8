#pragma once
// The game's one door to the advert service: the bottom banner, rewarded videos and their
// outcome for the screen that asked, the activity counters the heartbeat reports, and the
// analytics and backend records of every step.
#include "core/QEventMgr.h"
#include "core/QSingleton.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

// The ad network the policy chose.
enum class AdPlat { None = 0, Admob = 1, Facebook = 2, Vanta = 3 };
std::string AdPlatName(AdPlat plat);

class ADMgr : public QSingleton<ADMgr> {
    friend class QSingleton<ADMgr>;

public:
    // Game event with a bool payload: whether a video could be shown.
    static constexpr const char* REQUEST_AD_RESULT = "REQUEST_AD_RESULT";
    static constexpr const char* TIP_TOO_FAST = "请勿频繁点击";
    static constexpr float REQUEST_GUARD_SECONDS = 1.0f;

    bool ShowBanner();
    void HideBanner();
    void PlayVedio(const std::string& pos, std::function<void(bool success)> callback);
    void ClearAdCacheTime();

    // The service's completion handler, and its second form that also names the advertiser.
    void CompleteMethod(bool completed);
    void CompleteMethod(const std::string& advertiser, bool completed);

    AdPlat AdType() const { return _adType; }
    void SetAdType(AdPlat type) { _adType = type; }
    // True while at least one pop-up window is shown; the UI manager supplies the count.
    bool NeedShowBanner() const;
    void SetPopupCountSource(std::function<int()> source) { _popupCount = std::move(source); }

    // The advertiser number of the service for the current network.
    int ConvertAdSupport() const;

    bool waitingVideo = false;
    int BannerReqTime = 0;
    int BannerShowTime = 0;
    int BannerOpenTime = 0;
    int VideoReqTime = 0;
    int VideoOpenTime = 0;
    int VideoSuccessTime = 0;
    std::string vedioPos;
    bool requestVideo = false;

    // Back to the state after construction (tests).
    void Reset();

protected:
    void Init() override;

private:
    ADMgr() = default;
    void ShowAvailableVideo();
    void Completed(bool completed);
    void OnBannerShow();
    void OnVideoPlay();
    void OnVideoLoaded();
    void OnBannerUnneed();

    AdPlat _adType = AdPlat::None;
    std::function<void(bool)> _vedioBack;
    bool _videoShowing = false;   // a video is on screen and its completion not yet heard
    uint64_t _requestSerial = 0;  // lets a stale guard timer leave a newer request alone
    RoutineHandle _guardTimer;
    std::function<int()> _popupCount;
};
