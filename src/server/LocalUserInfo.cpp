/*
 * Copies the base record to and from JSON, member by member under the same eight names; the
 * components stay an unparsed text in Extra.
 */
#include "server/LocalUserInfo.h"

#include <algorithm>

using RecordJson::Member;
using RecordJson::Put;

void LocalUserInfo::Read(const OJson& j) {
    Member(j, "RegisterTime", RegisterTime);
    Member(j, "LoginTime", LoginTime);
    Member(j, "LoginCount", LoginCount);
    Member(j, "LoginDayNum", LoginDayNum);
    Member(j, "RoleName", RoleName);
    Member(j, "Gold", Gold);
    Member(j, "Diamond", Diamond);
    Member(j, "Extra", Extra);
    // Balances never go below 0; an edited record cannot make them.
    Gold = std::max<std::int64_t>(Gold, 0);
    // A stored Diamond of -5 is read as 0.
    Diamond = std::max<std::int64_t>(Diamond, 0);
}

OJson LocalUserInfo::Write() const {
    // The 8 matches the number of members put below.
    OJson j = RecordJson::Object(8);
    Put(j, "RegisterTime", RegisterTime);
    Put(j, "LoginTime", LoginTime);
    Put(j, "LoginCount", LoginCount);
    Put(j, "LoginDayNum", LoginDayNum);
    Put(j, "RoleName", RoleName);
    Put(j, "Gold", Gold);
    Put(j, "Diamond", Diamond);
    Put(j, "Extra", Extra);
    return j;
}
