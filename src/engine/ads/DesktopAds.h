#pragma once
// A desktop stand-in for the advert service. The banner is a strip at the bottom of the window;
// a rewarded "video" is a countdown overlay that the player watches to the end or closes early.
// Availability and fill rate are settings, so tests can make videos missing. Fill is counted, not
// drawn: a fill rate of 0.5 fills every second load, the same on every run.
#include "engine/ads/Advertising.h"

struct DesktopAdSettings {
    bool bannerAvailable = true;
    bool videoAvailable = true;
    float fillRate = 1.0f;       // share of loads that find a video, 0..1
    float videoSeconds = 5.0f;   // length of the countdown
    float reloadSeconds = 2.0f;  // time to load the next video after one was used or missed
};

// What the overlay shows; the renderer draws it from this state.
struct RewardedVideoOverlay {
    bool visible = false;
    float duration = 0;
    float remaining = 0;
    int SecondsLeft() const;
};

class DesktopAds : public IAdvertising {
public:
    explicit DesktopAds(DesktopAdSettings settings = {});

    void Init() override;
    bool IsBannerAvailable() override;
    void ShowBanner(int advertiser) override;
    void HideBanner() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(int advertiser, Completion done) override;
    void Update(float unscaledDeltaTime) override;

    // The overlay's close button: ends the video without reward.
    void CloseVideo();

    DesktopAdSettings settings;
    bool bannerShowing() const { return _bannerShowing; }
    const RewardedVideoOverlay& overlay() const { return _overlay; }
    int lastAdvertiser() const { return _advertiser; }

private:
    bool TryLoad();
    void StartReload();
    void Finish(bool completed);

    bool _bannerShowing = false;
    bool _videoReady = false;
    bool _reloading = false;
    float _reloadLeft = 0;
    float _fillCredit = 0;
    int _advertiser = -1;
    RewardedVideoOverlay _overlay;
    Completion _done;
};
