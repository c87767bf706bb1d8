/*
 * Defines the answer records and the one Write they share. Each struct derives from S2CResponse of
 * itself, declares its members and lists them in Fields() after those of NetMessageBase; Write
 * hands the concrete type to RecordJson together with that list. The base's ToString and ToJson
 * call the virtual Write, so they give the full record as well. To send a response, SendRecord
 * copies it into a shared payload, so the sender's own object may go away afterwards.
 */
#pragma once
// The answers of the local server. Each is delivered as the payload of the event named beside it.
#include "records/UserRecords.h"
#include "server/NetMessageBase.h"

#include <cstdint>
#include <string>
#include <vector>

// A response writes the base's members, then those its Fields() adds.
template <class T>
struct S2CResponse : NetMessageBase {
    // The cast holds only if T is the very struct that derives from S2CResponse of T. A T without
    // Fields() of its own would inherit the base's and write just result and errMsg.
    OJson Write() const override { return RecordJson::Write(static_cast<const T&>(*this)); }
};

struct S2CLoginResponse : S2CResponse<S2CLoginResponse> {  // "NetLoginRep"
    // The two halves of the state, in the types that LocalUser::ParseToUserInfo and
    // LocalUserExtra::ToClient return.
    UserBaseInfo info;
    UserExtraInfo extra;
    static constexpr auto Fields() {
        using R = S2CLoginResponse;
        // Pointers to the base's members work on a derived object too, so the base's entries are
        // reused as they are.
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"info", &R::info}, Field{"extra", &R::extra}});
    }
};

struct S2CEvolutionResponse : S2CResponse<S2CEvolutionResponse> {  // "NetEvolutionRep"
    // Starts at 0, so a response that carries just an error still has a defined value to write.
    int type = 0;
    static constexpr auto Fields() {
        using R = S2CEvolutionResponse;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"type", &R::type}});
    }
};

struct S2CChangeCityResponse : S2CResponse<S2CChangeCityResponse> {  // "NetChangeCityRep"
    int cityId = 0;
    static constexpr auto Fields() {
        using R = S2CChangeCityResponse;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"cityId", &R::cityId}});
    }
};

struct S2CChangeMonsterResponse : S2CResponse<S2CChangeMonsterResponse> {  // "NetChangeMonsterRep"
    int monsterId = 0;
    static constexpr auto Fields() {
        using R = S2CChangeMonsterResponse;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"monsterId", &R::monsterId}});
    }
};

struct S2CUpgradeMonsterResponse : S2CResponse<S2CUpgradeMonsterResponse> {  // "NetUpgradeMonsterRep"
    int monsterId = 0;
    int level = 0;
    static constexpr auto Fields() {
        using R = S2CUpgradeMonsterResponse;
        // This list, not the declarations above, decides what goes into the JSON and in which
        // order; a member left out still compiles but is not written.
        return std::tuple_cat(NetMessageBase::Fields(),
                              std::tuple{Field{"monsterId", &R::monsterId}, Field{"level", &R::level}});
    }
};

// Has the same JSON members as S2CChangeMonsterResponse; the event title tells the two apart.
struct S2CFeedMonsterResponse : S2CResponse<S2CFeedMonsterResponse> {  // "NetFeedMonsterRep"
    int monsterId = 0;
    static constexpr auto Fields() {
        using R = S2CFeedMonsterResponse;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"monsterId", &R::monsterId}});
    }
};

struct S2CComposeResponse : S2CResponse<S2CComposeResponse> {  // "NetComposeRep"
    int itemId = 0;
    static constexpr auto Fields() {
        using R = S2CComposeResponse;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"itemId", &R::itemId}});
    }
};

struct S2COfflineResponse : S2CResponse<S2COfflineResponse> {  // "NetOfflineRep"
    std::int64_t offlineGold = 0;                              // never set: collected gold arrives as a Gold change
    static constexpr auto Fields() {
        using R = S2COfflineResponse;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"offlineGold", &R::offlineGold}});
    }
};

struct S2CBattleStartResponse : S2CResponse<S2CBattleStartResponse> {  // "NetBattleStartRep"
    int cityId = 0;
    int gameTimes = 0;
    int finishedTimes = 0;
    static constexpr auto Fields() {
        using R = S2CBattleStartResponse;
        // The JSON members run result, errMsg, cityId, gameTimes, finishedTimes.
        return std::tuple_cat(NetMessageBase::Fields(),
                              std::tuple{Field{"cityId", &R::cityId}, Field{"gameTimes", &R::gameTimes},
                                         Field{"finishedTimes", &R::finishedTimes}});
    }
};

struct S2CBattleOverResponse : S2CResponse<S2CBattleOverResponse> {  // "NetBattleOverRep"
    int cityId = 0;
    int coin = 0;
    int progress = 0;
    // Plain numbers, not RewardInfo records; the list is empty until filled.
    std::vector<int> drops;
    static constexpr auto Fields() {
        using R = S2CBattleOverResponse;
        return std::tuple_cat(NetMessageBase::Fields(),
                              std::tuple{Field{"cityId", &R::cityId}, Field{"coin", &R::coin},
                                         Field{"progress", &R::progress}, Field{"drops", &R::drops}});
    }
};

struct S2CRewardResponse : S2CResponse<S2CRewardResponse> {  // "NetRewardRep"
    int rewardType = 0;
    std::string extValue;
    // Holds whole records, so each entry becomes a JSON value with members of its own.
    std::vector<RewardInfo> list;
    static constexpr auto Fields() {
        using R = S2CRewardResponse;
        return std::tuple_cat(
            NetMessageBase::Fields(),
            std::tuple{Field{"rewardType", &R::rewardType}, Field{"extValue", &R::extValue}, Field{"list", &R::list}});
    }
};

struct S2CBuyResponse : S2CResponse<S2CBuyResponse> {  // "NetBuyGoodsRep"
    int goodsId = 0;
    static constexpr auto Fields() {
        using R = S2CBuyResponse;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"goodsId", &R::goodsId}});
    }
};

struct S2CEggResponse : S2CResponse<S2CEggResponse> {  // "NetEggRep"
    int eggId = 0;
    int opeType = 0;
    static constexpr auto Fields() {
        using R = S2CEggResponse;
        return std::tuple_cat(NetMessageBase::Fields(),
                              std::tuple{Field{"eggId", &R::eggId}, Field{"opeType", &R::opeType}});
    }
};

struct S2CGiftResponse : S2CResponse<S2CGiftResponse> {  // "NetCheckGiftRep"
    // False until set, so a response that carries only an error does not report a new gift.
    bool isNew = false;
    std::vector<RewardInfo> list;
    static constexpr auto Fields() {
        using R = S2CGiftResponse;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"isNew", &R::isNew}, Field{"list", &R::list}});
    }
};

struct S2CGuideResponse : S2CResponse<S2CGuideResponse> {  // "NetGuideRep"
    bool guideOver = false;
    // Listed in Fields() whatever guideOver holds, so a reader finds both numbers next to the
    // flag.
    int guideIndex = 0;
    int guideType = 0;
    static constexpr auto Fields() {
        using R = S2CGuideResponse;
        return std::tuple_cat(NetMessageBase::Fields(),
                              std::tuple{Field{"guideOver", &R::guideOver}, Field{"guideIndex", &R::guideIndex},
                                         Field{"guideType", &R::guideType}});
    }
};

struct S2CGMResponse : S2CResponse<S2CGMResponse> {  // "NetGMRep"
    // Separate from errMsg, which the base already holds; both are listed for the JSON.
    std::string gmMsg;
    static constexpr auto Fields() {
        using R = S2CGMResponse;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"gmMsg", &R::gmMsg}});
    }
};

struct S2CSyncProperty : S2CResponse<S2CSyncProperty> {  // "NetPropChange"
    // PropertyMaker::Send moves its pending list in here. A balance appears at most once per type,
    // while client views of a type can repeat, the later one being the newer.
    std::vector<PropInfo> list;
    static constexpr auto Fields() {
        using R = S2CSyncProperty;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"list", &R::list}});
    }
};

struct S2CUserMsgAnnounce : S2CResponse<S2CUserMsgAnnounce> {  // "NetMsgAnnounce"
    // Filled by LocalUser::SendPropChange from the user's message component and sent after the
    // property changes of the same call.
    std::vector<DataMsgInfo> list;
    static constexpr auto Fields() {
        using R = S2CUserMsgAnnounce;
        return std::tuple_cat(NetMessageBase::Fields(), std::tuple{Field{"list", &R::list}});
    }
};
