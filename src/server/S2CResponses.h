#pragma once
// The answers of the local server. Each is delivered as the payload of the event named beside it.
#include "server/NetMessageBase.h"
#include "records/UserRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct S2CLoginResponse : NetMessageBase {  // "NetLoginRep"
    UserBaseInfo info;
    UserExtraInfo extra;
    OJson Write() const override;
};

struct S2CEvolutionResponse : NetMessageBase {  // "NetEvolutionRep"
    int type = 0;
    OJson Write() const override;
};

struct S2CChangeCityResponse : NetMessageBase {  // "NetChangeCityRep"
    int cityId = 0;
    OJson Write() const override;
};

struct S2CChangeMonsterResponse : NetMessageBase {  // "NetChangeMonsterRep"
    int monsterId = 0;
    OJson Write() const override;
};

struct S2CUpgradeMonsterResponse : NetMessageBase {  // "NetUpgradeMonsterRep"
    int monsterId = 0;
    int level = 0;
    OJson Write() const override;
};

struct S2CFeedMonsterResponse : NetMessageBase {  // "NetFeedMonsterRep"
    int monsterId = 0;
    OJson Write() const override;
};

struct S2CComposeResponse : NetMessageBase {  // "NetComposeRep"
    int itemId = 0;
    OJson Write() const override;
};

struct S2COfflineResponse : NetMessageBase {  // "NetOfflineRep"
    std::int64_t offlineGold = 0;  // never set: collected gold arrives as a Gold change
    OJson Write() const override;
};

struct S2CBattleStartResponse : NetMessageBase {  // "NetBattleStartRep"
    int cityId = 0;
    int gameTimes = 0;
    int finishedTimes = 0;
    OJson Write() const override;
};

struct S2CBattleOverResponse : NetMessageBase {  // "NetBattleOverRep"
    int cityId = 0;
    int coin = 0;
    int progress = 0;
    std::vector<int> drops;
    OJson Write() const override;
};

struct S2CRewardResponse : NetMessageBase {  // "NetRewardRep"
    int rewardType = 0;
    std::string extValue;
    std::vector<RewardInfo> list;
    OJson Write() const override;
};

struct S2CBuyResponse : NetMessageBase {  // "NetBuyGoodsRep"
    int goodsId = 0;
    OJson Write() const override;
};

struct S2CEggResponse : NetMessageBase {  // "NetEggRep"
    int eggId = 0;
    int opeType = 0;
    OJson Write() const override;
};

struct S2CGiftResponse : NetMessageBase {  // "NetCheckGiftRep"
    bool isNew = false;
    std::vector<RewardInfo> list;
    OJson Write() const override;
};

struct S2CGuideResponse : NetMessageBase {  // "NetGuideRep"
    bool guideOver = false;
    int guideIndex = 0;
    int guideType = 0;
    OJson Write() const override;
};

struct S2CGMResponse : NetMessageBase {  // "NetGMRep"
    std::string gmMsg;
    OJson Write() const override;
};

struct S2CSyncProperty : NetMessageBase {  // "NetPropChange"
    std::vector<PropInfo> list;
    OJson Write() const override;
};

struct S2CUserMsgAnnounce : NetMessageBase {  // "NetMsgAnnounce"
    std::vector<DataMsgInfo> list;
    OJson Write() const override;
};
