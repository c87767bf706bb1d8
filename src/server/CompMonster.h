#pragma once
// The owned monsters: which one runs, their levels, and the feeding each level needs before the
// monster can be upgraded.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

#include <vector>

class CompMonster : public StoredComp<CompMonster> {
public:
    int curMonster = 0;
    std::vector<MonsterInfo> monsterOwns;  // in the order of gaining

    static constexpr auto Fields() {
        using R = CompMonster;
        return std::tuple{Field{"curMonster", &R::curMonster}, Field{"monsterOwns", &R::monsterOwns}};
    }

    MonsterInfo* GetMonsterInfo(int id);
    bool AddNewMonster(int id, bool isNew);
    void UnlockMonter(LocalUser& user, int id);
    // The monster has a row and is owned; otherwise the response (when given) gets the error.
    bool CheckMonsterOwn(int id, NetMessageBase* response);
    bool ChangeMonster(LocalUser& user, int monsterId, NetMessageBase& response);
    bool FeedMonster(LocalUser& user, int monsterId, int index, NetMessageBase& response);
    bool UpgradeMonster(LocalUser& user, int monsterId, NetMessageBase& response);
    void OpenAllMonster();

    void SetDefaultData(LocalUser& user) override;
    const char* Name() const override { return "CompMonster"; }

protected:
    void FillClient(UserExtraInfo& extra) const override;
};
