#pragma once
// The monster eggs and the incubators: eggs are gained, incubated for their row's time, sped up
// by videos and hatched into monsters.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

#include <vector>

class CompEgg : public StoredComp<CompEgg> {
public:
    std::vector<EggInfo> eggList;  // in the order of gaining
    int opendNum = 1;              // incubators opened, 1 to EGG_POS_MAX
    int cacheEggId = -1;           // the egg promised for a share; -1 when none

    static constexpr auto Fields() {
        using R = CompEgg;
        return std::tuple{Field{"eggList", &R::eggList}, Field{"opendNum", &R::opendNum},
                          Field{"cacheEggId", &R::cacheEggId}};
    }

    bool OpeEgg(LocalUser& user, int eggId, int opeType, NetMessageBase& response);
    // Grants the egg (or with saveCache only promises it); false when owned or without a row.
    bool UnlockEgg(LocalUser& user, int id, DataChangeReason reason, bool saveCache);
    void AddNewEgg(int id);
    EggInfo* GetEggInfo(int id);
    bool HaveEgg(int id) { return GetEggInfo(id) != nullptr; }
    void RemoveEgg(int id);
    // The lowest free incubator, or -1 when as many are busy as are open.
    int GetEmptyContainerIndex() const;
    void RefreshFinishState();
    void OpenAllEgg();

    void SetDefaultData(LocalUser& user) override;
    void FreshOnLogin(LocalUser&) override { RefreshFinishState(); }
    UserExtraInfo GetClientInfo() override;
    const char* Name() const override { return "CompEgg"; }

protected:
    void FillClient(UserExtraInfo& extra) const override;

private:
    bool StartEgg(EggInfo& egg, int incubationSeconds, NetMessageBase& response);
    void SpeedEgg(LocalUser& user, EggInfo& egg, int incubationSeconds);
};
