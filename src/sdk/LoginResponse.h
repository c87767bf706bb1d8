#pragma once
// The backend's answers as the game reads them. Bodies are outside input: a member of the wrong
// type makes the whole answer unreadable rather than half-applied.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct BaseResponse {
    int errCode = 0;
    std::string errMsg;
    std::string accId;

    static std::optional<BaseResponse> Parse(std::string_view body);
};

struct LoginResponse {
    int errCode = 0;
    std::string errMsg;
    std::string accId;
    std::string adPlatform;  // decimal text
    std::string accPlane;    // heartbeat intervals, "60,120,300"
    std::string userData;    // JSON text of an ExtraData
    std::string linkFile;
    std::vector<std::pair<std::string, int>> linkWeight;  // in the answer's order

    static std::optional<LoginResponse> Parse(std::string_view body);
};

struct ExtraData {
    bool openLink = false;
    bool playVideo = false;
    int adPlatform = 0;

    static std::optional<ExtraData> Parse(std::string_view text);
};

// The body with "accId" masked, for developer logs.
std::string MaskedBody(std::string_view body);
