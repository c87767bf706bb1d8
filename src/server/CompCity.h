#pragma once
// The unlocked cities, the current city, the best distance per city, the unlocking of the next
// city and its egg, and the runs counted toward the like prompt.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

#include <vector>

class CompCity : public StoredComp<CompCity> {
public:
    int curCity = 0;
    std::vector<CityInfo> cityOwns;  // in the order of unlocking

    static constexpr auto Fields() {
        using R = CompCity;
        return std::tuple{Field{"curCity", &R::curCity}, Field{"cityOwns", &R::cityOwns}};
    }

    bool ChangeCity(LocalUser& user, int cityId, NetMessageBase& response);
    void UnlockCity(LocalUser& user, int cityId, int distance);
    void OpenNewCity(int id);
    void OpenAllCity();
    CityInfo* GetCityInfo(int id);

    void SetDefaultData(LocalUser& user) override;
    const char* Name() const override { return "CompCity"; }

protected:
    void FillClient(UserExtraInfo& extra) const override;

private:
    void CountLikePlay(LocalUser& user, bool unlockedNew);
};
