#pragma once
// The gold the current city earns while time passes, its collection (doubled after a video), and
// the daily allowance of rewarded videos.
#include "server/IUserComp.h"

#include <cstdint>

class CompOffline : public StoredComp<CompOffline> {
public:
    DateTime lastCollectTime;        // start of the offline period now running
    std::int64_t offlineGold = 0;    // banked and not yet collected
    DateTime realRefreshTime;        // the player's last collect
    DateTime lastGetJewelWatchTime;  // last video for diamonds
    DateTime lastAccHatchWatchTime;  // last video that sped up an incubation
    int limitWatchTime = 0;          // videos for diamonds left today

    static constexpr auto Fields() {
        using R = CompOffline;
        return std::tuple{Field{"lastCollectTime", &R::lastCollectTime},
                          Field{"offlineGold", &R::offlineGold},
                          Field{"realRefreshTime", &R::realRefreshTime},
                          Field{"lastGetJewelWatchTime", &R::lastGetJewelWatchTime},
                          Field{"lastAccHatchWatchTime", &R::lastAccHatchWatchTime},
                          Field{"limitWatchTime", &R::limitWatchTime}};
    }
    // An edited record cannot bank gold below 0.
    void OnRead() { offlineGold = std::max<std::int64_t>(offlineGold, 0); }

    // Banks (autoRefresh) or pays out the finished periods; returns the gold.
    std::int64_t RefreshOffline(LocalUser& user, bool autoRefresh, bool isDouble);
    bool GetOfflineGold(LocalUser& user, bool hand, bool isDouble);
    // recordNum: a video for diamonds (counts against today's allowance); 0: a speed-up video.
    void RecordWatchVideo(LocalUser& user, int recordNum);

    void SetDefaultData(LocalUser& user) override;
    void FreshOnLogin(LocalUser& user) override;
    void SetNewVersion() override;
    const char* Name() const override { return "CompOffline"; }

protected:
    void FillClient(UserExtraInfo& extra) const override;
};
