#pragma once
// The gold the current city earns while time passes, its collection (doubled after a video), and
// the daily allowance of rewarded videos.
#include "server/IUserComp.h"

#include <cstdint>

class CompOffline : public IUserComp {
public:
    DateTime lastCollectTime;        // start of the offline period now running
    std::int64_t offlineGold = 0;    // banked and not yet collected
    DateTime realRefreshTime;        // the player's last collect
    DateTime lastGetJewelWatchTime;  // last video for diamonds
    DateTime lastAccHatchWatchTime;  // last video that sped up an incubation
    int limitWatchTime = 0;          // videos for diamonds left today

    // Banks (autoRefresh) or pays out the finished periods; returns the gold.
    std::int64_t RefreshOffline(LocalUser& user, bool autoRefresh, bool isDouble);
    bool GetOfflineGold(LocalUser& user, bool hand, bool isDouble);
    // recordNum: a video for diamonds (counts against today's allowance); 0: a speed-up video.
    void RecordWatchVideo(LocalUser& user, int recordNum);

    void SetDefaultData(LocalUser& user) override;
    void FreshOnLogin(LocalUser& user) override;
    void SetNewVersion() override;
    OJson Write() const override;
    const char* Name() const override { return "CompOffline"; }

protected:
    void ReadStored(const OJson& j) override;
    void FillClient(UserExtraInfo& extra) const override;
};
