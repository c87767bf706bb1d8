/*
 * Turns the backend's JSON answers into typed structs, all or nothing. Each Parse gets an object
 * from ParseObject and fills its result through the Read helpers; one member of the wrong type
 * makes the whole answer nullopt. A missing or null member keeps the struct's default, apart from
 * errCode, which BaseResponse and LoginResponse require. MaskedBody gives a printable copy with
 * the account id hidden.
 */
#include "sdk/LoginResponse.h"

#include "engine/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <limits>

using Json = nlohmann::ordered_json;

namespace {
std::optional<Json> ParseObject(std::string_view body) {
    Json json = BoundedJson::Parse<Json>(body);
    // An array or a bare number is valid JSON but has no named members to read, so it is refused
    // too.
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

// Absent members keep their default; present ones must have the expected type.
bool ReadInt(const Json& o, const char* name, int& out) {
    const auto it = o.find(name);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    // Checked while still a long long, because the cast to int would silently change a larger
    // value such as 3000000000.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
}

bool ReadText(const Json& o, const char* name, std::string& out) {
    const auto it = o.find(name);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const Json& o, const char* name, bool& out) {
    const auto it = o.find(name);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// errCode decides success, so an answer without one is not an answer.
bool HasErrCode(const Json& o) {
    const auto it = o.find("errCode");
    // Stricter than ReadInt, which accepts a missing or null member and would leave the default
    // code in place.
    return it != o.end() && it->is_number_integer();
}
}  // namespace

std::optional<BaseResponse> BaseResponse::Parse(std::string_view body) {
    const auto o = ParseObject(body);
    BaseResponse r;
    if (!o || !HasErrCode(*o) || !ReadInt(*o, "errCode", r.errCode) || !ReadText(*o, "errMsg", r.errMsg) ||
        !ReadText(*o, "accId", r.accId))
        return std::nullopt;
    return r;
}

std::optional<LoginResponse> LoginResponse::Parse(std::string_view body) {
    const auto o = ParseObject(body);
    LoginResponse r;
    if (!o || !HasErrCode(*o) || !ReadInt(*o, "errCode", r.errCode) || !ReadText(*o, "errMsg", r.errMsg) ||
        !ReadText(*o, "accId", r.accId) || !ReadText(*o, "accPlane", r.accPlane) ||
        !ReadText(*o, "userData", r.userData) || !ReadText(*o, "linkFile", r.linkFile))
        return std::nullopt;
    // adPlatform is text in the contract; a bare number is read as its text too.
    if (const auto it = o->find("adPlatform"); it != o->end() && !it->is_null()) {
        if (it->is_string()) r.adPlatform = it->get<std::string>();
        else if (it->is_number_integer()) r.adPlatform = std::to_string(it->get<long long>());
        else return std::nullopt;
    }
    if (const auto it = o->find("linkWeight"); it != o->end() && !it->is_null()) {
        if (!it->is_object()) return std::nullopt;
        for (const auto& [id, weight] : it->items()) {
            if (!weight.is_number_integer()) return std::nullopt;
            const auto w = weight.get<long long>();
            // The cap is 2147483647 / 1024 = 2097151, so the sum of up to 1024 weights still fits
            // in an int.
            if (w < 0 || w > std::numeric_limits<int>::max() / 1024) return std::nullopt;
            // ordered_json keeps members in the order they arrived, and linkWeight follows it.
            r.linkWeight.emplace_back(id, int(w));
        }
    }
    return r;
}

std::optional<ExtraData> ExtraData::Parse(std::string_view text) {
    const auto o = ParseObject(text);
    ExtraData r;
    // No errCode is asked for here, so an empty object is valid and gives the defaults.
    if (!o || !ReadBool(*o, "openLink", r.openLink) || !ReadBool(*o, "playVideo", r.playVideo) ||
        !ReadInt(*o, "adPlatform", r.adPlatform))
        return std::nullopt;
    return r;
}

std::string MaskedBody(std::string_view body) {
    auto o = ParseObject(body);
    if (!o) return "<" + std::to_string(body.size()) + " bytes, not JSON>";
    if (o->contains("accId")) (*o)["accId"] = "***";
    // By default dump throws on invalid UTF-8; replace puts a substitute character there instead.
    return o->dump(-1, ' ', false, Json::error_handler_t::replace);
}
