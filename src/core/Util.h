#pragma once
// The game's one time base and one random generator, plus the small number helpers the rules
// share. Everything that asks "now" or draws a random number goes through here, so a pinned clock
// and a fixed seed replay a run exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/DateTime.h"
#include "core/QLog.h"
#include "engine/BoundedJson.h"

class Util {
public:
    // ---- Time base (Unix epoch, seen in local time) ----
    static DateTime Now();                     // wall clock, unless pinned; plus any advance
    static void PinClock(DateTime time);       // "now" stays at `time` until advanced or unpinned
    static void AdvanceClock(double seconds);  // moves "now" forward (pinned or not)
    static void UnpinClock();                  // back to the plain wall clock
    static std::int64_t TimeToMillis(DateTime time);
    static std::int64_t TimeToMillis() { return TimeToMillis(Now()); }
    static std::int64_t TimeToSeconds(DateTime time);
    static std::int64_t TimeToSeconds() { return TimeToSeconds(Now()); }
    static DateTime SecondsToTime(std::int64_t seconds);
    static double GetDiffSeconds(DateTime time);       // |now - time|
    static bool CheckDayDiff(DateTime a, DateTime b);  // true on the same calendar day

    // ---- Random numbers (std::mt19937, seeded from the clock on first use) ----
    static void SetSeed(std::uint32_t seed);
    static int RandomInt(int min, int max);                // [min, max); min when max <= min
    static float RandomFloatSimple(float min, float max);  // min + u (max - min), u in [0, 1)
    static float RandomFloat(float min, float max, int count = 2);

    // ---- Numbers ----
    static float ParseFloat(float num, int count);  // rounds to `count` decimals, halves to even
    static std::int64_t ValueChangeLimit(std::int64_t source, std::int64_t change, std::int64_t maxLimit);
    static std::string NumberToString(double num);  // 1500 -> "1.5k", 2345678 -> "2.35m"

    // ---- Payloads that travel as JSON ----
    template <class T>
    static std::optional<T> NetObjToClient(const nlohmann::json& netObj);
    template <class T>
    static std::optional<T> NetStrToClient(std::string_view netStr);
};

template <class T>
std::optional<T> Util::NetObjToClient(const nlohmann::json& netObj) {
    if (netObj.is_null()) return std::nullopt;
    try {
        return netObj.get<T>();
    } catch (const nlohmann::json::exception& e) {
        QLog::LogError("payload does not fit its record: {0}", e.what());
        return std::nullopt;
    }
}

template <class T>
std::optional<T> Util::NetStrToClient(std::string_view netStr) {
    if (netStr.empty()) return std::nullopt;
    nlohmann::json parsed = BoundedJson::Parse(netStr);
    if (parsed.is_discarded()) {
        QLog::LogError("payload is not JSON: {0}", netStr);
        return std::nullopt;
    }
    return NetObjToClient<T>(parsed);
}
