#pragma once
// The unlocked cities, the current city, the best distance per city, the unlocking of the next
// city and its egg, and the runs counted toward the like prompt.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

#include <vector>

class CompCity : public IUserComp {
public:
    int curCity = 0;
    std::vector<CityInfo> cityOwns;  // in the order of unlocking

    bool ChangeCity(LocalUser& user, int cityId, NetMessageBase& response);
    void UnlockCity(LocalUser& user, int cityId, int distance);
    void OpenNewCity(int id);
    void OpenAllCity();
    CityInfo* GetCityInfo(int id);

    void SetDefaultData(LocalUser& user) override;
    OJson Write() const override;
    const char* Name() const override { return "CompCity"; }

protected:
    void ReadStored(const OJson& j) override;
    void FillClient(UserExtraInfo& extra) const override;

private:
    void CountLikePlay(LocalUser& user, bool unlockedNew);
};
