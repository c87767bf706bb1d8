/*
 * Plays the part of an advert service with timers instead of a network. Loading makes a video
 * ready, showing it spends it and starts the overlay's countdown, and Finish hides the overlay,
 * starts the next load and tells the caller. Both timers move only in Update, so it has to run
 * every frame.
 */
#include "engine/ads/DesktopAds.h"

#include <cmath>

namespace {
std::unique_ptr<IAdvertising>& Current() {
    static std::unique_ptr<IAdvertising> service = std::make_unique<DesktopAds>();
    return service;
}
}  // namespace

IAdvertising& Advertising::I() { return *Current(); }

void Advertising::Use(std::unique_ptr<IAdvertising> service) {
    // A null service is ignored, so I() still has an object to dereference.
    if (!service) return;
    // Whoever listens to the old service's moments keeps listening to the new one.
    service->SetMomentListener(Current()->momentListener());
    Current() = std::move(service);
}

// Rounds up, so 4.2 shows as 5 and 0 appears only once the time is used up.
int RewardedVideoOverlay::SecondsLeft() const { return remaining <= 0 ? 0 : int(std::ceil(remaining)); }

DesktopAds::DesktopAds(DesktopAdSettings s) : settings(s) {}

void DesktopAds::Init() {
    // A video loaded here is ready at once and sends no VideoLoaded; only a load finished in
    // Update reports one.
    if (!TryLoad()) StartReload();
}

bool DesktopAds::IsBannerAvailable() { return settings.bannerAvailable; }

void DesktopAds::ShowBanner(int advertiser) {
    if (!settings.bannerAvailable) return;
    if (_bannerShowing) {
        Report(AdMoment::BannerUnneeded);
        return;
    }
    _advertiser = advertiser;
    _bannerShowing = true;
    Report(AdMoment::BannerShown);
}

void DesktopAds::HideBanner() { _bannerShowing = false; }

bool DesktopAds::IsRewardedVideoAvailable() {
    // StartReload does nothing while videos are switched off, so this query gets loading going
    // again after the settings change.
    if (!_videoReady && !_reloading) StartReload();
    return _videoReady && !_overlay.visible;
}

void DesktopAds::ShowRewardedVideo(int advertiser, Completion done) {
    if (!_videoReady || _overlay.visible) {
        // Nothing to play: the caller still hears the end, as a video that was not watched.
        if (done) done(false);
        return;
    }
    _videoReady = false;
    _advertiser = advertiser;
    _done = std::move(done);
    _overlay = {true, settings.videoSeconds, settings.videoSeconds};
    Report(AdMoment::VideoStarted);
}

void DesktopAds::Update(float dt) {
    if (_overlay.visible) {
        _overlay.remaining -= dt;
        if (_overlay.remaining <= 0) Finish(true);
    }
    if (_reloading) {
        _reloadLeft -= dt;
        if (_reloadLeft <= 0) {
            _reloading = false;
            // A miss waits another full period: with no credit, fill rate 0.5 and a 2 s reload,
            // the video comes after 4 s.
            if (TryLoad()) Report(AdMoment::VideoLoaded);
            else StartReload();
        }
    }
}

void DesktopAds::CloseVideo() {
    if (_overlay.visible) Finish(_overlay.remaining <= 0);
}

bool DesktopAds::TryLoad() {
    if (!settings.videoAvailable || settings.fillRate <= 0) return false;
    _fillCredit += std::fmin(settings.fillRate, 1.0f);
    // The small tolerance keeps rounding in the summed credit from costing an extra load.
    if (_fillCredit + 1e-6f < 1.0f) return false;
    _fillCredit -= 1.0f;
    _videoReady = true;
    return true;
}

void DesktopAds::StartReload() {
    if (!settings.videoAvailable || settings.fillRate <= 0) return;
    _reloading = true;
    _reloadLeft = settings.reloadSeconds;
}

void DesktopAds::Finish(bool completed) {
    _overlay.visible = false;
    _overlay.remaining = 0;
    StartReload();
    // Taken out before the call: a completion may start the next video.
    Completion done = std::move(_done);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _done = nullptr;
    if (done) done(completed);
}
