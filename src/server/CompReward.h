#pragma once
// The last run's rewards, kept so that a video can double them or the lottery multiply them, and
// the gift offer. Nothing of it is read back from the store: a loaded user starts without pending
// rewards and draws a new gift offer at its first gift check.
#include "server/IUserComp.h"

#include <cstdint>
#include <string>
#include <vector>

class CompReward : public StoredComp<CompReward> {
public:
    std::vector<RewardInfo> lastReward;
    int giftRefreshValue = 0;  // runs started since the gift offer was drawn
    std::vector<RewardInfo> giftList;

    static constexpr auto Fields() {
        using R = CompReward;
        return std::tuple{Field{"lastReward", &R::lastReward}, Field{"giftRefreshValue", &R::giftRefreshValue},
                          Field{"giftList", &R::giftList}};
    }

    bool RecieveReward(LocalUser& user, RecieveRewardType type, std::string& ext, std::vector<RewardInfo>& list);
    bool CheckGiftList(LocalUser& user, std::vector<RewardInfo>& list, bool& isNew);
    void PushLastReward(RewardType type, std::int64_t value, int num) { lastReward.push_back({type, value, num}); }
    void PushLastToClientList(std::vector<RewardInfo>& list) const;
    void ResetLastReward() { lastReward.clear(); }
    void ResetGiftReward() { giftList.clear(); }
    void AddRefreshCount() { giftRefreshValue += 1; }

    bool Parse(LocalUser&, const OJson&) override { return true; }
    void SetDefaultData(LocalUser& user) override;
    void FreshOnLogin(LocalUser& user) override;
    void ParseToClient(LocalUser&, UserExtraInfo&) override {}
    const char* Name() const override { return "CompReward"; }

protected:
    void FillClient(UserExtraInfo& extra) const override;

private:
    bool PayDouble(LocalUser& user, std::vector<RewardInfo>& list);
    bool PayLottery(LocalUser& user, std::string& ext, std::vector<RewardInfo>& list);
    bool PayGift(LocalUser& user, std::vector<RewardInfo>& list);
};
