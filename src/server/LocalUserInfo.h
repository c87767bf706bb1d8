#pragma once
// The stored user record: the base data, and the components as JSON text under "Extra".
#include "records/RecordJson.h"

#include <cstdint>
#include <string>

struct LocalUserInfo {
    DateTime RegisterTime;
    DateTime LoginTime;
    int LoginCount = 0;
    int LoginDayNum = 0;
    std::string RoleName;
    std::int64_t Gold = 0;
    std::int64_t Diamond = 0;
    std::string Extra;

    void Read(const OJson& j);
    OJson Write() const;
};
