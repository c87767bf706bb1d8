#pragma once
// An instant (microseconds since the Unix epoch) seen in the device's local time zone.
// Keeping the instant rather than the wall-clock fields makes differences and ordering exact
// across daylight-saving changes; the fields are derived when asked.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    constexpr DateTime() = default;
    static constexpr DateTime FromUnixMicros(std::int64_t micros) { return DateTime(micros); }
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Any ISO 8601 form: extended or basic, date only or with time, any number of fraction digits,
    // with "Z" or an offset (then converted to local time) or without (taken as local time).
    // Years of more than four digits (as the writer pads them) are read in the extended form.
    static std::optional<DateTime> Parse(std::string_view text);

    // The range the game's clock keeps: local years 1970 to 9999.
    static DateTime Earliest();
    static DateTime Latest();
    DateTime Clamped() const;  // into [Earliest, Latest]

    constexpr std::int64_t UnixMicros() const { return _micros; }

    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;   // 0..23
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;         // 0 = Sunday
    int UtcOffsetSeconds() const;  // local offset at this instant

    // Sums saturate within years 1 to 99999, so every instant they give is written and read back.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const;  // same wall-clock time on the day `days` later

    // "yyyy-MM-ddTHH:mm:ss.fffffffzzz", e.g. 2026-01-01T10:00:00.0000000+08:00
    std::string ToIso8601() const;
    // Pattern letters: yyyy MM dd HH mm ss, f.. (fraction digits), zzz (offset); others are copied.
    std::string Format(std::string_view pattern) const;

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
    friend constexpr double operator-(const DateTime& a, const DateTime& b) {
        return static_cast<double>(a._micros - b._micros) / 1e6;
    }

private:
    explicit constexpr DateTime(std::int64_t micros) : _micros(micros) {}
    struct Fields {
        int year, month, day, hour, minute, second, weekday, offset;
    };
    Fields LocalFields() const;

    std::int64_t _micros = 0;
};
