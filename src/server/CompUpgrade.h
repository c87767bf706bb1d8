#pragma once
// The four upgradeable attributes (strength, speed, gold, offline gold) and their gold prices.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

class CompUpgrade : public IUserComp {
public:
    IntMap upgrades;  // EvolutionType -> level

    int GetItemLevel(int type) const { return upgrades.Get(type, 0); }
    bool Evolution(LocalUser& user, int type, bool free, NetMessageBase& response);

    void SetDefaultData(LocalUser& user) override;
    OJson Write() const override;
    const char* Name() const override { return "CompUpgrade"; }

protected:
    void ReadStored(const OJson& j) override;
    void FillClient(UserExtraInfo& extra) const override;
};
