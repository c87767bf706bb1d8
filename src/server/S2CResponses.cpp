/*
 * Writes each response as one JSON object, with the base's result and errMsg first and the
 * response's own members after them. The Put calls fix the names and the order of those members,
 * so renaming or moving one changes the message that a reader of the JSON gets.
 */
#include "server/S2CResponses.h"

using RecordJson::Put;

OJson S2CLoginResponse::Write() const {
    // The qualified call is not virtual: it runs the base's version instead of coming back to this
    // one.
    OJson j = NetMessageBase::Write();
    Put(j, "info", info);
    Put(j, "extra", extra);
    return j;
}

OJson S2CEvolutionResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "type", type);
    return j;
}

OJson S2CChangeCityResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "cityId", cityId);
    return j;
}

// Has the same members as the feed answer below; the JSON itself does not say which of the two it
// is.
OJson S2CChangeMonsterResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "monsterId", monsterId);
    return j;
}

OJson S2CUpgradeMonsterResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "monsterId", monsterId);
    Put(j, "level", level);
    return j;
}

OJson S2CFeedMonsterResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "monsterId", monsterId);
    return j;
}

OJson S2CComposeResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "itemId", itemId);
    return j;
}

OJson S2COfflineResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "offlineGold", offlineGold);
    return j;
}

OJson S2CBattleStartResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "cityId", cityId);
    Put(j, "gameTimes", gameTimes);
    Put(j, "finishedTimes", finishedTimes);
    return j;
}

OJson S2CBattleOverResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "cityId", cityId);
    Put(j, "coin", coin);
    Put(j, "progress", progress);
    // drops is a list of plain numbers, where the reward and gift answers list RewardInfo records.
    Put(j, "drops", drops);
    return j;
}

OJson S2CRewardResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "rewardType", rewardType);
    Put(j, "extValue", extValue);
    Put(j, "list", list);
    return j;
}

OJson S2CBuyResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "goodsId", goodsId);
    return j;
}

OJson S2CEggResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "eggId", eggId);
    Put(j, "opeType", opeType);
    return j;
}

OJson S2CGiftResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "isNew", isNew);
    Put(j, "list", list);
    return j;
}

OJson S2CGuideResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "guideOver", guideOver);
    Put(j, "guideIndex", guideIndex);
    Put(j, "guideType", guideType);
    return j;
}

OJson S2CGMResponse::Write() const {
    OJson j = NetMessageBase::Write();
    Put(j, "gmMsg", gmMsg);
    return j;
}

OJson S2CSyncProperty::Write() const {
    OJson j = NetMessageBase::Write();
    // The value of an entry is text: a balance such as "70", or a client view dumped to JSON.
    Put(j, "list", list);
    return j;
}

OJson S2CUserMsgAnnounce::Write() const {
    OJson j = NetMessageBase::Write();
    // LocalUser::SendPropChange dispatches this record only with at least one message in it.
    Put(j, "list", list);
    return j;
}
