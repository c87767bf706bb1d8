#pragma once
// Counts runs, keeps the super-reward progress and the tally of destroyed buildings, and settles
// a finished run.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

#include <vector>

class CompBattle : public StoredComp<CompBattle> {
public:
    int gameTotal = 0;
    int finishedTotal = 0;
    int superProgress = 0;
    IntMap damages;  // building type -> destroyed in all runs

    static constexpr auto Fields() {
        using R = CompBattle;
        return std::tuple{Field{"gameTotal", &R::gameTotal}, Field{"finishedTotal", &R::finishedTotal},
                          Field{"superProgress", &R::superProgress}, Field{"damages", &R::damages}};
    }

    // Refused (Common_TableInvalid) while the city table holds no city.
    bool BattleStart(LocalUser& user, int cityId, NetMessageBase& response);
    static constexpr const char* CITY_TABLE_MISSING = "城市数据缺失";
    bool BattleOver(LocalUser& user, int cityId, int coin, int distance, const std::vector<int>& drops,
                    const IntMap& runDamages);
    void ResetSuperProgress() { superProgress = 0; }

    void SetDefaultData(LocalUser& user) override;
    const char* Name() const override { return "CompBattle"; }

protected:
    void FillClient(UserExtraInfo& extra) const override;
};
