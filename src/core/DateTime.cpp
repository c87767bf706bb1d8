/*
 * Converts between an instant counted in microseconds and the calendar fields of the process's
 * local time zone, and reads, shifts and writes such instants. LocalFields goes from instant to
 * fields and LocalToUnixSeconds goes back, both through the C library's zone rules, while text
 * with its own offset bypasses the zone and uses DaysFromCivil. Fields hold whole seconds, so code
 * that needs the fraction splits it off with FloorDiv and carries it separately. The sums clamp
 * their results to kMinMicros and kMaxMicros, which also keeps the integer arithmetic from
 * overflowing.
 */
#include "core/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "core/StrFormat.h"

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

// Rounds down where plain division rounds toward zero, so the remainder is never negative for a
// positive b. For -1 microsecond, -1 / 1000000 is 0 and becomes second -1, which leaves a fraction
// of 999999.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Counts the year from March, so January and February belong to the year before and a leap day
    // comes last.
    y -= m <= 2;
    // Subtracting 399 first makes the truncating division round down for negative years: -1 gives
    // era -1, not 0, and yoe stays within 0 to 399.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    // Months run from March as 0, and 153 is the length of five months from there. 1 March gives
    // day 0, and 1 April gives (153 + 2) / 5 = 31.
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. 1970-01-01 gives era 4 and doe 135080, so 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// What arithmetic on instants may reach: a day of margin for any zone keeps the local year
// within 1 to 99999.
constexpr std::int64_t kMinMicros = DaysFromCivil(1, 1, 2) * 86400 * kMicrosPerSecond;
// This is the start of the last day, about 3.1e18, which leaves room in 64 bits for adding the
// whole width of the range once more.
constexpr std::int64_t kMaxMicros = DaysFromCivil(99999, 12, 31) * 86400 * kMicrosPerSecond;

std::int64_t ClampMicros(std::int64_t micros) { return std::clamp(micros, kMinMicros, kMaxMicros); }

// The month must be 1 to 12, since it indexes the table directly; Parse tests the month before it
// calls this.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// mktime normalises fields that lie outside their usual range, and AddDays relies on this: day 40
// of January becomes 9 February.
std::int64_t LocalToUnixSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets the library decide whether daylight-saving time applies on that date;
    // 0 would read summer times as standard time.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// A small cursor over the text being parsed.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}
    bool AtEnd() const { return _pos >= _text.size(); }
    // The '\0' at the end matches none of the characters the parser asks for, so callers can try
    // Take without testing the end first.
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
    // Moves on only when the character matches, so alternatives can be chained with ||.
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_pos;
        return true;
    }
    // Needs exactly count digits. On failure the position stays where it was, but value may
    // already hold a partial number.
    bool Digits(int count, int& value) {
        if (_pos + static_cast<std::size_t>(count) > _text.size()) return false;
        value = 0;
        for (int i = 0; i < count; ++i) {
            char c = _text[_pos + static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        _pos += static_cast<std::size_t>(count);
        return true;
    }
    bool NextIsDigit() const { return Peek() >= '0' && Peek() <= '9'; }
    // Digits before the next non-digit.
    int DigitRun() const {
        std::size_t end = _pos;
        while (end < _text.size() && _text[end] >= '0' && _text[end] <= '9') ++end;
        return static_cast<int>(end - _pos);
    }
    // Fraction digits after '.' or ',' as microseconds (digits beyond the sixth are dropped).
    bool Fraction(int& micros) {
        if (!NextIsDigit()) return false;
        micros = 0;
        // Each digit is worth a tenth of the one before: "5" gives 500000 and "25" gives 250000.
        // After six digits the scale is 0, so further digits are consumed but add nothing.
        int scale = 100000;
        while (NextIsDigit()) {
            micros += (_text[_pos++] - '0') * scale;
            scale /= 10;
        }
        return true;
    }

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

// False means a malformed offset. Text with no offset gives true and leaves offsetSeconds empty,
// which Parse takes as local time.
bool ReadOffset(Reader& r, std::optional<int>& offsetSeconds) {
    if (r.Take('Z') || r.Take('z')) {
        offsetSeconds = 0;
        return true;
    }
    int sign = r.Take('+') ? 1 : (r.Take('-') ? -1 : 0);
    if (sign == 0) return true;
    int hours = 0, minutes = 0;
    if (!r.Digits(2, hours)) return false;
    bool colon = r.Take(':');
    // Accepts "+08", "+0800" and "+08:00"; once a colon is taken, the minutes are required.
    if ((colon || r.NextIsDigit()) && !r.Digits(2, minutes)) return false;
    if (hours > 23 || minutes > 59) return false;
    // The sign covers hours and minutes together: "-03:30" gives -(10800 + 1800) = -12600.
    offsetSeconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

}  // namespace

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    return DateTime(LocalToUnixSeconds(year, month, day, hour, minute, second) * kMicrosPerSecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    Reader r(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micros = 0;
    // Five digits and more only where a dash ends the year (a basic date runs on into the month).
    const int yearDigits = r.DigitRun() > 4 && r.DigitRun() <= 5 ? r.DigitRun() : 4;
    // "20260101" is a run of eight digits, so four are read as the year; "12026-01-01" starts with
    // a run of five, and all five are read.
    if (!r.Digits(yearDigits, year)) return std::nullopt;
    bool extended = r.Take('-');
    if (yearDigits > 4 && !extended) return std::nullopt;
    if (!r.Digits(2, month)) return std::nullopt;
    // The dashes come both or not at all, so "2026-0101" is rejected here.
    if (extended && !r.Take('-')) return std::nullopt;
    if (!r.Digits(2, day)) return std::nullopt;
    std::optional<int> offset;
    if (r.Take('T') || r.Take('t') || r.Take(' ')) {
        if (!r.Digits(2, hour)) return std::nullopt;
        bool colon = r.Take(':');
        if (!r.Digits(2, minute)) return std::nullopt;
        // Seconds may be left out, and their separator must follow the style of the minutes. In
        // "10:3015" no second colon is found, so "15" stays unread and the end test rejects the
        // text.
        if ((colon ? r.Take(':') : r.NextIsDigit()) && !r.Digits(2, second)) return std::nullopt;
        if ((r.Take('.') || r.Take(',')) && !r.Fraction(micros)) return std::nullopt;
        if (!ReadOffset(r, offset)) return std::nullopt;
    }
    if (!r.AtEnd()) return std::nullopt;
    // The month test must come before DaysInMonth, which the short circuit then never calls with a
    // month outside the table.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    // Second 60 is let through for leap seconds and carries over: 23:59:60 becomes the following
    // midnight.
    if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
    // A local time is its UTC time plus the offset, so the offset is subtracted: 10:00 at +08:00
    // is 02:00 UTC.
    std::int64_t seconds = offset
                               ? DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - *offset
                               : LocalToUnixSeconds(year, month, day, hour, minute, second);
    return DateTime(seconds * kMicrosPerSecond + micros);
}

DateTime::Fields DateTime::LocalFields() const {
    // Rounding down puts an instant just before the epoch into second -1, to match the
    // non-negative fraction computed elsewhere.
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(_micros, kMicrosPerSecond));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    // The C library counts years from 1900 and months from 0; tm_gmtoff is in seconds, positive
    // east of UTC.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday, static_cast<int>(tm.tm_gmtoff)};
}

// This and the other field getters each repeat the whole zone lookup, so code that needs several
// fields calls LocalFields once, as Format does.
int DateTime::Year() const { return LocalFields().year; }
int DateTime::Month() const { return LocalFields().month; }
int DateTime::Day() const { return LocalFields().day; }
int DateTime::Hour() const { return LocalFields().hour; }
int DateTime::Minute() const { return LocalFields().minute; }
int DateTime::Second() const { return LocalFields().second; }
int DateTime::Millisecond() const {
    // Needs no zone lookup, because zone offsets are whole seconds and leave the fraction alone.
    return static_cast<int>((_micros - FloorDiv(_micros, kMicrosPerSecond) * kMicrosPerSecond) / 1000);
}
int DateTime::DayOfWeek() const { return LocalFields().weekday; }
int DateTime::UtcOffsetSeconds() const { return LocalFields().offset; }

DateTime DateTime::Earliest() { return FromLocal(1970, 1, 1); }
DateTime DateTime::Latest() { return DateTime(FromLocal(9999, 12, 31, 23, 59, 59)._micros + kMicrosPerSecond - 1); }
// Local offsets stay well under a day, so an instant a day or more inside the UTC years 1970 to
// 9999 lies inside the local range too; only instants near an edge need the time-zone lookups.
DateTime DateTime::Clamped() const {
    constexpr std::int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;
    constexpr std::int64_t kSurelyAfterEarliest = DaysFromCivil(1970, 1, 2) * kMicrosPerDay;
    constexpr std::int64_t kSurelyBeforeLatest = DaysFromCivil(9999, 12, 31) * kMicrosPerDay - kMicrosPerDay;
    if (_micros >= kSurelyAfterEarliest && _micros <= kSurelyBeforeLatest) return *this;
    return std::clamp(*this, Earliest(), Latest());
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double step = std::round(seconds * 1e6);
    // NaN must leave before the clamp, which would pass it through to an integer cast that is
    // undefined for it. Infinities are fine, since the clamp turns them into the span.
    if (std::isnan(step)) return *this;
    const double span = static_cast<double>(kMaxMicros - kMinMicros);
    // The start is clamped before the addition as well as the sum after it. With both terms
    // bounded, the sum stays near 6.3e18 at most, below the 64-bit limit of about 9.2e18.
    return DateTime(ClampMicros(ClampMicros(_micros) + static_cast<std::int64_t>(std::clamp(step, -span, span))));
}

DateTime DateTime::AddDays(int days) const {
    Fields f = LocalFields();
    // The fields drop the fraction of a second, so it is kept here and added back at the end.
    std::int64_t subSecond = _micros - FloorDiv(_micros, kMicrosPerSecond) * kMicrosPerSecond;
    // More days than the range holds end at its edge either way; the clamp keeps the sum an int.
    const int day = f.day + std::clamp(days, -40'000'000, 40'000'000);
    // The day may run far past the end of the month, and mktime carries it into later months and
    // years. Clamping in seconds comes first so that scaling to microseconds cannot overflow.
    const std::int64_t seconds = std::clamp(LocalToUnixSeconds(f.year, f.month, day, f.hour, f.minute, f.second),
                                            kMinMicros / kMicrosPerSecond, kMaxMicros / kMicrosPerSecond);
    // Clamped again because the fraction could push a sum at the upper edge just beyond it.
    return DateTime(ClampMicros(seconds * kMicrosPerSecond + subSecond));
}

namespace {
// v (never negative here) with zeros in front up to width digits, as Format's D patterns give it.
void AppendPadded(std::string& out, std::int64_t v, int width) {
    // Enough for any 64-bit value: 19 digits and a sign.
    char digits[20];
    const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    // A value wider than width gets no zeros and is written whole, such as a five-digit year.
    // Without the max, the negative difference would turn into a huge unsigned count.
    out.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(width - (end - digits), 0)), '0');
    out.append(digits, static_cast<std::size_t>(end - digits));
}
}  // namespace

// Format("yyyy-MM-ddTHH:mm:ss.fffffffzzz") written directly: every saved record holds dozens.
std::string DateTime::ToIso8601() const {
    const Fields f = LocalFields();
    const std::int64_t subSecond = _micros - FloorDiv(_micros, kMicrosPerSecond) * kMicrosPerSecond;
    // The sign is written on its own, so the divisions below work on a positive number: 19800
    // gives 5 hours and 330 % 60 = 30 minutes.
    const int offset = f.offset < 0 ? -f.offset : f.offset;
    struct Part {
        std::int64_t value;
        int width;
        char after;  // 0: none
    };
    // Each part carries the character that follows it, which is why the offset's sign sits with
    // the fraction. Microseconds have six digits, so the factor 10 fills the seventh: 123456
    // becomes 1234560.
    const Part parts[] = {{f.year, 4, '-'},
                          {f.month, 2, '-'},
                          {f.day, 2, 'T'},
                          {f.hour, 2, ':'},
                          {f.minute, 2, ':'},
                          {f.second, 2, '.'},
                          {subSecond * 10, 7, f.offset < 0 ? '-' : '+'},
                          {offset / 3600, 2, ':'},
                          {offset / 60 % 60, 2, 0}};
    std::string out;
    // The text takes 33 characters with a four-digit year and 34 with five.
    out.reserve(34);
    for (const Part& p : parts) {
        AppendPadded(out, p.value, p.width);
        if (p.after) out += p.after;
    }
    return out;
}

std::string DateTime::Format(std::string_view pattern) const {
    Fields f = LocalFields();
    std::int64_t subSecond = _micros - FloorDiv(_micros, kMicrosPerSecond) * kMicrosPerSecond;
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        // A token is the whole run of one repeated character, so "yyyy" matches but "yy" or
        // "yyyyy" falls through and is copied as it stands.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        std::string_view token = pattern.substr(i, run);
        // Case matters, as MM is the month and mm the minute. For the fraction, "fff" cuts the
        // seven digits without rounding: 1234560 gives "123".
        if (token == "yyyy") out += StrFormat("{0:D4}", f.year);
        else if (token == "MM") out += StrFormat("{0:D2}", f.month);
        else if (token == "dd") out += StrFormat("{0:D2}", f.day);
        else if (token == "HH") out += StrFormat("{0:D2}", f.hour);
        else if (token == "mm") out += StrFormat("{0:D2}", f.minute);
        else if (token == "ss") out += StrFormat("{0:D2}", f.second);
        else if (c == 'f' && run <= 7) out += StrFormat("{0:D7}", subSecond * 10).substr(0, run);
        else if (token == "zzz") {
            int offset = f.offset < 0 ? -f.offset : f.offset;
            out += StrFormat("{0}{1:D2}:{2:D2}", f.offset < 0 ? "-" : "+", offset / 3600, offset / 60 % 60);
        } else out.append(token);
        i += run;
    }
    return out;
}
