#pragma once
// The advertising service as the game sees it: a bottom banner and rewarded videos. The desktop
// build has its own stand-in (DesktopAds); a phone build swaps in its mediation with Advertising::Use.
#include <functional>
#include <memory>

// Moments the service reports as they happen, for the game's own bookkeeping.
enum class AdMoment {
    BannerShown,     // a banner became visible
    BannerUnneeded,  // a banner was asked for while one is already up
    VideoStarted,    // a rewarded video began to play
    VideoLoaded,     // a rewarded video became ready
};

class IAdvertising {
public:
    using Completion = std::function<void(bool completed)>;
    using MomentListener = std::function<void(AdMoment)>;

    virtual ~IAdvertising() = default;
    virtual void Init() = 0;
    virtual bool IsBannerAvailable() = 0;
    // At the bottom of the screen, as a smart banner. `advertiser` is the service's network number.
    virtual void ShowBanner(int advertiser) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // `done` is called once, when the video closes: completed is true when watched to the end.
    virtual void ShowRewardedVideo(int advertiser, Completion done) = 0;
    // Once a frame with the real frame time.
    virtual void Update(float unscaledDeltaTime) = 0;

    void SetMomentListener(MomentListener listener) { _listener = std::move(listener); }
    const MomentListener& momentListener() const { return _listener; }

protected:
    void Report(AdMoment moment) const {
        if (_listener) _listener(moment);
    }

private:
    MomentListener _listener;
};

class Advertising {
public:
    static IAdvertising& I();
    static void Use(std::unique_ptr<IAdvertising> service);
};
