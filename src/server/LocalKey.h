#pragma once
// Keys of the settings store that the local server and its screens use.
#include <string>
#include <string_view>

struct LocalKey {
    static constexpr const char* DATA_KEY = "megastompers_data_key";  // + the account: the user record
    static constexpr const char* ACCOUNT = "megastompers_account";
    static constexpr const char* MUTED = "megastompers_muted";
    static constexpr const char* DISABLE_SHAKE = "megastompers_shake";
    static constexpr const char* CONTROL_KEY = "megastompers_control";
    static constexpr const char* VERSION_1_0_8 = "VERSION_1_0_8";

    static std::string Record(std::string_view account) {
        std::string key = DATA_KEY;
        key += account;
        return key;
    }
};
