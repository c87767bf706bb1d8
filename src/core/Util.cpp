#include "core/Util.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>

#include "core/StrFormat.h"

namespace {

struct Clock {
    std::mutex lock;
    std::optional<DateTime> pinned;
    std::int64_t advanceMicros = 0;
};

// About 10,000 years: more than the clock's range, far from the 64-bit edge.
constexpr std::int64_t MAX_ADVANCE_MICROS = 320'000'000'000'000'000;

Clock& TheClock() {
    static Clock clock;
    return clock;
}

DateTime WallClock() {
    auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::FromUnixMicros(micros.count());
}

std::mt19937& Generator() {
    // Seeded once with the Unix time in milliseconds truncated to 32 bits.
    static std::mt19937 generator(static_cast<std::uint32_t>(Util::TimeToMillis()));
    return generator;
}

}  // namespace

DateTime Util::Now() {
    Clock& clock = TheClock();
    std::lock_guard guard(clock.lock);
    DateTime base = clock.pinned ? *clock.pinned : WallClock();
    return DateTime::FromUnixMicros(base.UnixMicros() + clock.advanceMicros).Clamped();
}

void Util::PinClock(DateTime time) {
    Clock& clock = TheClock();
    std::lock_guard guard(clock.lock);
    clock.pinned = time.Clamped();
    clock.advanceMicros = 0;
}

void Util::AdvanceClock(double seconds) {
    Clock& clock = TheClock();
    std::lock_guard guard(clock.lock);
    if (std::isnan(seconds)) return;
    // Past the clock's range either way "now" stays at its edge; the bound keeps the sum an int.
    const double limit = static_cast<double>(MAX_ADVANCE_MICROS);
    const auto step = static_cast<std::int64_t>(std::clamp(std::round(seconds * 1e6), -limit, limit));
    clock.advanceMicros = std::clamp(clock.advanceMicros + step, -MAX_ADVANCE_MICROS, MAX_ADVANCE_MICROS);
}

void Util::UnpinClock() {
    Clock& clock = TheClock();
    std::lock_guard guard(clock.lock);
    clock.pinned.reset();
    clock.advanceMicros = 0;
}

std::int64_t Util::TimeToMillis(DateTime time) { return time.UnixMicros() / 1000; }
std::int64_t Util::TimeToSeconds(DateTime time) { return time.UnixMicros() / 1'000'000; }
DateTime Util::SecondsToTime(std::int64_t seconds) { return DateTime().AddSeconds(static_cast<double>(seconds)); }
double Util::GetDiffSeconds(DateTime time) { return std::fabs(Now() - time); }

bool Util::CheckDayDiff(DateTime a, DateTime b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

void Util::SetSeed(std::uint32_t seed) { Generator().seed(seed); }

int Util::RandomInt(int min, int max) {
    if (max <= min) return min;
    // Scaling one 32-bit draw keeps the sequence the same on every standard library.
    std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t scaled = (static_cast<std::uint64_t>(Generator()()) * range) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

float Util::RandomFloatSimple(float min, float max) {
    float u = static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
    float value = min + u * (max - min);
    // Float rounding can land on max itself for u just below 1; max stays excluded.
    return max > min && value >= max ? std::nextafter(max, min) : value;
}

float Util::RandomFloat(float min, float max, int count) { return ParseFloat(RandomFloatSimple(min, max), count); }

float Util::ParseFloat(float num, int count) {
    double scale = std::pow(10.0, count);
    // nearbyint rounds to nearest with exact halves to the even neighbour (default FP mode).
    return static_cast<float>(std::nearbyint(static_cast<double>(num) * scale) / scale);
}

std::int64_t Util::ValueChangeLimit(std::int64_t source, std::int64_t change, std::int64_t maxLimit) {
    if (maxLimit < 0) maxLimit = 0;
    std::int64_t result = 0;
    if (change < 0) {
        if (__builtin_add_overflow(source, change, &result)) return 0;
        return result < 0 ? 0 : result;
    }
    std::int64_t room = 0;
    if (__builtin_sub_overflow(maxLimit, source, &room)) room = std::numeric_limits<std::int64_t>::max();
    return source + (change < room ? change : room);
}

std::string Util::NumberToString(double num) {
    // The rounded value is kept in whole hundredths: adding the rounded fraction to the whole part
    // as doubles gives texts such as "1.1400000000000001k" for 1,140.
    auto compact = [num](double unit, const char* suffix) {
        double whole = std::floor(num / unit);
        double hundredths = whole * 100.0 + std::nearbyint((num / unit - whole) * 100.0);
        return ToText(hundredths / 100.0) + suffix;
    };
    if (num > 1'000'000) return compact(1'000'000, "m");
    if (num > 1'000) return compact(1'000, "k");
    return ToText(num);
}
