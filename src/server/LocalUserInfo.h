#pragma once
// The stored user record: the base data, and the components as JSON text under "Extra".
#include "records/RecordJson.h"

#include <algorithm>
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

    static constexpr auto Fields() {
        using R = LocalUserInfo;
        return std::tuple{Field{"RegisterTime", &R::RegisterTime}, Field{"LoginTime", &R::LoginTime},
                          Field{"LoginCount", &R::LoginCount},     Field{"LoginDayNum", &R::LoginDayNum},
                          Field{"RoleName", &R::RoleName},         Field{"Gold", &R::Gold},
                          Field{"Diamond", &R::Diamond},           Field{"Extra", &R::Extra}};
    }
    // Balances never go below 0; an edited record cannot make them.
    void OnRead() {
        Gold = std::max<std::int64_t>(Gold, 0);
        Diamond = std::max<std::int64_t>(Diamond, 0);
    }
};
