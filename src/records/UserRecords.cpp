/*
 * Copies the user's records to and from JSON objects through explicit member lists. Reading
 * assigns straight into the record: an absent or null member keeps what is held, and a wrong kind
 * throws with the members before it already changed, so start from a fresh record where a partial
 * result matters. Writing adds members in the listed order, which the ordered object keeps. A name
 * must be spelled the same in both directions, or the value is silently lost on the way back.
 */
#include "records/UserRecords.h"

using RecordJson::Member;
using RecordJson::Put;

void MonsterInfo::Read(const OJson& j) {
    // On a fresh record an absent level stays 1, not 0, as that is the field's default.
    Member(j, "id", id);
    Member(j, "level", level);
    Member(j, "feeded", feeded);
    Member(j, "isNew", isNew);
}

OJson MonsterInfo::Write() const {
    // Room for the four members put below, not a limit. A new member should raise it, since
    // growing the object copies those already in it.
    OJson j = RecordJson::Object(4);
    Put(j, "id", id);
    Put(j, "level", level);
    Put(j, "feeded", feeded);
    Put(j, "isNew", isNew);
    return j;
}

void CityInfo::Read(const OJson& j) {
    Member(j, "id", id);
    Member(j, "success", success);
    // A value outside int throws, with id and success already taken.
    Member(j, "hisDistance", hisDistance);
}

OJson CityInfo::Write() const {
    OJson j = RecordJson::Object(3);
    Put(j, "id", id);
    Put(j, "success", success);
    Put(j, "hisDistance", hisDistance);
    return j;
}

void EggInfo::Read(const OJson& j) {
    Member(j, "id", id);
    Member(j, "startTime", startTime);
    Member(j, "endTime", endTime);
    // The state arrives as its integer, 1 for Running, and a text such as "Running" throws.
    Member(j, "state", state);
    Member(j, "index", index);
    Member(j, "isNew", isNew);
    Member(j, "reduceTime", reduceTime);
}

OJson EggInfo::Write() const {
    OJson j = RecordJson::Object(7);
    // None of these members is optional, so all seven are written, even at their defaults.
    Put(j, "id", id);
    Put(j, "startTime", startTime);
    Put(j, "endTime", endTime);
    Put(j, "state", state);
    Put(j, "index", index);
    Put(j, "isNew", isNew);
    Put(j, "reduceTime", reduceTime);
    return j;
}

void ItemInfo::Read(const OJson& j) {
    Member(j, "id", id);
    Member(j, "num", num);
    // Tested after the assignment and also when num was absent, so it covers the value the record
    // ends up holding. Zero passes. The message carries the "num: " prefix that Member would add.
    if (num < 0) throw RecordReadError("num: a count below 0");
}

OJson ItemInfo::Write() const {
    OJson j = RecordJson::Object(2);
    Put(j, "id", id);
    Put(j, "num", num);
    return j;
}

void RewardInfo::Read(const OJson& j) {
    // Read as an integer and cast without a check against the named types, so code that switches
    // on it needs a default case.
    Member(j, "type", type);
    Member(j, "value", value);
    Member(j, "num", num);
}

OJson RewardInfo::Write() const {
    OJson j = RecordJson::Object(3);
    Put(j, "type", type);
    Put(j, "value", value);
    Put(j, "num", num);
    return j;
}

void DataMsgInfo::Read(const OJson& j) {
    Member(j, "id", id);
    Member(j, "proType", proType);
    Member(j, "etcId", etcId);
    Member(j, "changeV", changeV);
    Member(j, "currentV", currentV);
    // A plain int in the record, unlike proType, though both are integers in the text.
    Member(j, "reason", reason);
    Member(j, "reasonEtc", reasonEtc);
    Member(j, "extra", extra);
}

OJson DataMsgInfo::Write() const {
    OJson j = RecordJson::Object(8);
    Put(j, "id", id);
    Put(j, "proType", proType);
    Put(j, "etcId", etcId);
    Put(j, "changeV", changeV);
    Put(j, "currentV", currentV);
    Put(j, "reason", reason);
    Put(j, "reasonEtc", reasonEtc);
    Put(j, "extra", extra);
    return j;
}

void PropInfo::Read(const OJson& j) {
    Member(j, "propType", propType);
    // Expects a text even for a balance: "250" reads, while the bare number 250 throws.
    Member(j, "value", value);
}

OJson PropInfo::Write() const {
    OJson j = RecordJson::Object(2);
    Put(j, "propType", propType);
    Put(j, "value", value);
    return j;
}

void UserBaseInfo::Read(const OJson& j) {
    Member(j, "name", name);
    // Balances take the 64-bit overload, so amounts above 2147483647 read back whole.
    Member(j, "gold", gold);
    Member(j, "diamond", diamond);
    Member(j, "loginDay", loginDay);
}

OJson UserBaseInfo::Write() const {
    OJson j = RecordJson::Object(4);
    Put(j, "name", name);
    Put(j, "gold", gold);
    Put(j, "diamond", diamond);
    Put(j, "loginDay", loginDay);
    return j;
}

void UserExtraInfo::Read(const OJson& j) {
    Member(j, "guideOver", guideOver);
    Member(j, "guideIndex", guideIndex);
    Member(j, "showLikeTime", showLikeTime);
    Member(j, "showLikePlayNum", showLikePlayNum);
    Member(j, "guideOffline", guideOffline);
    Member(j, "guideEgg", guideEgg);
    Member(j, "curMonster", curMonster);
    // A present list is read into a new value and replaces the one held, with no merging. An empty
    // array gives an empty list, which is not the same as an unset one.
    Member(j, "monsterOwns", monsterOwns);
    Member(j, "eggList", eggList);
    Member(j, "openedNum", openedNum);
    Member(j, "cacheEggId", cacheEggId);
    Member(j, "offlineGold", offlineGold);
    // An unset time stays unset when absent, but a text that is no date-time throws.
    Member(j, "lastCollectTime", lastCollectTime);
    Member(j, "realRefreshTime", realRefreshTime);
    Member(j, "lastGetJewelWatchTime", lastGetJewelWatchTime);
    Member(j, "lastAccHatchWatchTime", lastAccHatchWatchTime);
    Member(j, "limitWatchTime", limitWatchTime);
    Member(j, "curCity", curCity);
    Member(j, "cityOwns", cityOwns);
    Member(j, "gameTotal", gameTotal);
    Member(j, "finishedTotal", finishedTotal);
    Member(j, "superProgress", superProgress);
    Member(j, "damages", damages);
    Member(j, "upgrades", upgrades);
    Member(j, "bagItems", bagItems);
    Member(j, "buyGoods", buyGoods);
    Member(j, "giftList", giftList);
}

OJson UserExtraInfo::Write() const {
    OJson j = RecordJson::Object(27);
    Put(j, "guideOver", guideOver);
    Put(j, "guideIndex", guideIndex);
    Put(j, "showLikeTime", showLikeTime);
    Put(j, "showLikePlayNum", showLikePlayNum);
    Put(j, "guideOffline", guideOffline);
    Put(j, "guideEgg", guideEgg);
    Put(j, "curMonster", curMonster);
    // Put skips an unset optional, so the object may hold fewer than the 27 members reserved: with
    // all twelve optionals unset it holds 15.
    Put(j, "monsterOwns", monsterOwns);
    Put(j, "eggList", eggList);
    Put(j, "openedNum", openedNum);
    Put(j, "cacheEggId", cacheEggId);
    Put(j, "offlineGold", offlineGold);
    Put(j, "lastCollectTime", lastCollectTime);
    Put(j, "realRefreshTime", realRefreshTime);
    Put(j, "lastGetJewelWatchTime", lastGetJewelWatchTime);
    Put(j, "lastAccHatchWatchTime", lastAccHatchWatchTime);
    Put(j, "limitWatchTime", limitWatchTime);
    Put(j, "curCity", curCity);
    Put(j, "cityOwns", cityOwns);
    Put(j, "gameTotal", gameTotal);
    Put(j, "finishedTotal", finishedTotal);
    Put(j, "superProgress", superProgress);
    Put(j, "damages", damages);
    Put(j, "upgrades", upgrades);
    Put(j, "bagItems", bagItems);
    Put(j, "buyGoods", buyGoods);
    Put(j, "giftList", giftList);
    return j;
}
