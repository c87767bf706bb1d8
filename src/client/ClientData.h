#pragma once
// The client's mirror of the user: filled by the login answer, kept current by the property
// changes after every request, and asked by the screens and the run instead of the record itself.
// It never changes the user's stored state; every change goes through a request.
#include "core/QEventMgr.h"
#include "core/QSingleton.h"
#include "records/IntMap.h"
#include "records/UserRecords.h"
#include "server/S2CResponses.h"

#include <cstdint>
#include <vector>

// A feeding choice handed to the food window.
struct FeedInfo {
    int monster = 0;
    int feedIndex = 0;
    int itemId = 0;
};

// The screen rectangle the guide window points at.
struct GuideParam {
    GuideParam(float x, float y, float w, float h) : pos{x, y}, width(w), height(h) {}
    struct {
        float x, y;
    } pos;
    float width;
    float height;
};

class ClientData : public QSingleton<ClientData> {
    friend class QSingleton<ClientData>;

public:
    std::int64_t Gold = 0;
    std::int64_t Diamond = 0;
    std::int64_t OfflineGold = 0;
    DateTime LastCollectTime;     // the offline component's realRefreshTime
    DateTime LastWatchTime;       // last video for diamonds
    DateTime LastWatchSpeedTime;  // last video that sped up an incubation
    int LimitWatchTime = 0;
    IntMap upgradeDic;              // EvolutionType -> level, in server order
    std::vector<ItemInfo> itemDic;  // the bag, in server order
    std::vector<CityInfo> cityDic;  // unlocked cities, in server order
    int CurCityId = 0;
    int FarestCityId = 0;
    std::vector<MonsterInfo> monsterDic;  // owned monsters, in server order
    int CurMonsterId = 0;
    std::vector<EggInfo> eggList;
    int OpenedNum = 0;
    int CacheEggId = 0;
    std::vector<EggInfo*> runningEggs;  // the eggs of eggList that are not Idle
    int SuperProgress = 0;
    int GameTotalTimes = 0;
    int GameFinishedTimes = 0;
    std::vector<int> buyGoodsDic;  // articles bought
    std::vector<RewardInfo> giftList;
    std::vector<DataMsgInfo> msgInfoList;  // messages waiting to be shown
    bool hasCheckTip = false;
    bool GuideOver = false;
    int GuideIndex = 0;
    int ShowLikeTime = 0;
    int ShowLikePlayNum = 0;
    bool GuideOffline = false;
    bool GuideEgg = false;
    bool loginSuccess = false;

    void Reset();
    void InitNetData(const S2CLoginResponse& response);
    void UpdateProperties(const QEventArgPtr& data);
    void OnMsgAnnounce(const QEventArgPtr& data);
    void OnAppResume();
    // Every frame after loading: incubations whose end has come turn Finish in the mirror.
    void Update(float dt);

    EggInfo* GetEggInfo(int id);
    const ItemInfo* GetItemInfo(int id) const;
    const CityInfo* GetCityInfo(int id) const;
    const MonsterInfo* GetMonsterInfo(int id) const;
    int GetUpgradeLevel(int type) const { return upgradeDic.Get(type, 0); }
    bool CheckOwnItem(int id, int num) const;
    bool CheckOwnMonster(int id) const { return GetMonsterInfo(id) != nullptr; }
    bool CheckMonsterFeeded(int id, int index) const;

    // The feeding slots of the monster's level (level 1 when not owned).
    const std::vector<int>* GetMonsterUpgrageCost(int id) const;
    std::int64_t GetOfflineAddition() const;
    int GetLevelUpMaxCost() const;

    bool CheckMonsterUpgrade(int id) const;
    // Dispatches "UIMonsterUpgradeTip" with whether any owned monster can be upgraded.
    void CheckMonsterUpgrade();
    bool CheckGeneExist(int gene) const;
    bool CheckGuideEgg() const;
    bool CheckCanWatch();

    // The message to show next: the last City message, else Egg, else Monster, else the last.
    const DataMsgInfo* GetMsgInfo();
    void ReadMsg(int id);
    void CheckCacheReward();

protected:
    void Init() override;

private:
    void ApplyProperty(const PropInfo& prop, bool& bagOrMonsterChanged);
    void SetEggs(const std::vector<EggInfo>& eggs);
    void SetCities(const std::vector<CityInfo>& cities);
    void SetBuyGoods(const std::vector<int>& goods);
};
