#pragma once
// The result values of advert records sent to the backend.
struct VedioState {
    static constexpr const char* Request = "0";
    static constexpr const char* Success = "1";
    static constexpr const char* LoadFailed = "2";
    static constexpr const char* Failed = "3";
};
