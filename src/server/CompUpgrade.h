#pragma once
// The four upgradeable attributes (strength, speed, gold, offline gold) and their gold prices.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

class CompUpgrade : public StoredComp<CompUpgrade> {
public:
    IntMap upgrades;  // EvolutionType -> level

    static constexpr auto Fields() {
        using R = CompUpgrade;
        return std::tuple{Field{"upgrades", &R::upgrades}};
    }

    int GetItemLevel(int type) const { return upgrades.Get(type, 0); }
    bool Evolution(LocalUser& user, int type, bool free, NetMessageBase& response);

    void SetDefaultData(LocalUser& user) override;
    const char* Name() const override { return "CompUpgrade"; }

protected:
    void FillClient(UserExtraInfo& extra) const override;
};
