/*
 * Checks the shared helpers for random numbers, number display, JSON decoding and the game clock,
 * and the DateTime type under that clock. Random tests seed the generator first, so their draws
 * repeat. Clock tests pin the time and then advance it, and TearDown releases it. Local dates
 * depend on the process time zone: SetUp selects one, and tests that switch zones rely on the next
 * SetUp to select it again.
 */
#include "core/Util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace {

// Serves both as "no limit" for ValueChangeLimit and as the edge where an addition would overflow.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Tests run in a fixed zone so day boundaries and offsets are known.
class UtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "Asia/Shanghai", 1);
        // The C library keeps the zone it last read, so tzset must follow a change of TZ.
        tzset();
    }
    void TearDown() override { Util::UnpinClock(); }
};

TEST_F(UtilTest, RandomIntStaysInItsRange) {
    Util::SetSeed(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = Util::RandomInt(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 100);
        seen.insert(v);
    }
    // The upper bound is excluded, so 0 to 100 has 100 possible values. With 5000 draws, missing
    // one of them is practically impossible.
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(Util::RandomInt(1, 1), 1);
    EXPECT_EQ(Util::RandomInt(5, 2), 5);  // a reversed range gives min
    // The span here is 4294967295, which does not fit an int, so the width has to be computed in a
    // wider type.
    int wide = Util::RandomInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST_F(UtilTest, SeedReplaysTheSameSequence) {
    auto draw = [] {
        std::vector<double> out;
        // Alternates floats and ints, so the replay holds only if both kinds of draw follow the
        // seed.
        for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Util::RandomInt(0, 1000) : Util::RandomFloatSimple(0, 1));
        return out;
    };
    Util::SetSeed(42);
    auto first = draw();
    Util::SetSeed(42);
    EXPECT_EQ(draw(), first);
}

TEST_F(UtilTest, RandomFloats) {
    Util::SetSeed(3);
    for (int i = 0; i < 2000; ++i) {
        float f = Util::RandomFloatSimple(2, 3);
        ASSERT_GE(f, 2.0f);
        ASSERT_LT(f, 3.0f);
        float r = Util::RandomFloat(0, 1, 2);
        // A value rounded to two decimals becomes a whole number when multiplied by 100, apart
        // from float error.
        ASSERT_FLOAT_EQ(r * 100, std::nearbyint(r * 100));
    }
}

TEST_F(UtilTest, RandomFloatNeverReachesMaxOnFloatRounding) {
    // Draw 18,743,123 after seed 1 is the largest 24-bit fraction; 2 + u in float rounds to 3.
    Util::SetSeed(1);
    // Throws away draws to reach the chosen one, so the count depends on RandomInt using one draw
    // per call. That fraction is 1 - 2^-24, and floats between 2 and 4 are 2^-22 apart, so 2 plus
    // it rounds up to 3, the excluded bound.
    for (int i = 0; i < 18743123; ++i) Util::RandomInt(0, 2);
    EXPECT_LT(Util::RandomFloatSimple(2, 3), 3.0f);
}

TEST_F(UtilTest, ParseFloatRoundsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so scaling by 100 gives true halves: 12.5 goes to 12
    // and 37.5 to 38.
    EXPECT_FLOAT_EQ(Util::ParseFloat(0.125f, 2), 0.12f);
    EXPECT_FLOAT_EQ(Util::ParseFloat(0.375f, 2), 0.38f);
    EXPECT_FLOAT_EQ(Util::ParseFloat(-0.125f, 2), -0.12f);
    EXPECT_FLOAT_EQ(Util::ParseFloat(1.2345f, 0), 1.0f);
    EXPECT_FLOAT_EQ(Util::ParseFloat(3e12f, 2), 3e12f);  // beyond 32-bit range: no overflow
}

TEST_F(UtilTest, ValueChangeLimitSaturates) {
    struct Case {
        std::int64_t source, change, limit, want;
    };
    // A decrease stops at 0 and an increase stops at the limit. An increase from a negative source
    // is not raised to 0: -5 + 3 stays -2.
    const Case cases[] = {
        {5, -9, kMax, 0},
        {kMax - 1, 10, kMax, kMax},
        {10, 5, kMax, 15},
        {10, 5, 12, 12},
        {10, 5, -3, 0},                                           // a negative limit counts as 0
        {std::numeric_limits<std::int64_t>::min(), -1, kMax, 0},  // no wrap below
        {-5, 3, kMax, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::ValueChangeLimit(c.source, c.change, c.limit), c.want) << c.source << " " << c.change;
}

TEST_F(UtilTest, NumberToString) {
    struct Case {
        double num;
        const char* want;
    };
    // Units start strictly above their threshold, so 1000 stays "1000" and 1000000 is still
    // "1000k". Rounding comes after the unit is chosen: 999999 is 999.999 thousand and becomes
    // "1000k", not "1m". Millions are the largest unit, so 2e9 is "2000m".
    const Case cases[] = {
        {1500, "1.5k"},  {1000, "1000"},    {1000000, "1000k"}, {2345678, "2.35m"}, {999.5, "999.5"}, {1001, "1k"},
        {1999999, "2m"}, {999999, "1000k"}, {0, "0"},           {12.25, "12.25"},   {1140, "1.14k"},  {1390, "1.39k"},
        {4010, "4.01k"}, {99999, "100k"},   {1010000, "1.01m"}, {3330000, "3.33m"}, {2e9, "2000m"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::NumberToString(c.num), c.want) << c.num;
}

// Every whole number of thousands the counters show: at most two decimals, within half a hundredth
// of the value, and short enough for its box (a double sum once printed "1.1400000000000001k").
TEST_F(UtilTest, NumberToStringThousandsFitTheirBox) {
    for (int num = 1001; num <= 99999; ++num) {
        std::string text = Util::NumberToString(num);
        // The longest allowed form is like "99.99k", six characters.
        ASSERT_LE(text.size(), 6u) << num << " -> " << text;
        ASSERT_EQ(text.back(), 'k') << num;
        std::string digits = text.substr(0, text.size() - 1);
        const auto point = digits.find('.');
        const size_t decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
        ASSERT_LE(decimals, 2u) << num << " -> " << text;
        // Half a hundredth of a thousand is 5; the tiny extra absorbs double rounding at exact
        // halves.
        ASSERT_NEAR(std::stod(digits) * 1000.0, num, 5.0 + 1e-6) << num << " -> " << text;
    }
}

TEST_F(UtilTest, PinnedAndAdvancedClock) {
    DateTime t = DateTime::FromLocal(2026, 1, 1, 10, 0, 0);
    Util::PinClock(t);
    EXPECT_EQ(Util::Now(), t);
    Util::AdvanceClock(25);
    EXPECT_EQ(Util::Now() - t, 25.0);
    // The clock now stands at t + 25, so a moment at t + 30 is 5 seconds ahead.
    EXPECT_DOUBLE_EQ(Util::GetDiffSeconds(t.AddSeconds(30)), 5.0);
    EXPECT_EQ(Util::TimeToSeconds(), Util::TimeToSeconds(t) + 25);
    EXPECT_EQ(Util::TimeToMillis(t), Util::TimeToSeconds(t) * 1000);
    EXPECT_EQ(Util::SecondsToTime(Util::TimeToSeconds(t)), t);
    // 2026-01-01 10:00 at +08:00 is 02:00 UTC.
    EXPECT_EQ(Util::TimeToSeconds(t), 1767232800);
}

TEST_F(UtilTest, DayCheckComparesCalendarDays) {
    // True means the same calendar day, whatever the time between. Two minutes across midnight
    // differ, nearly 24 hours within a day match, and the same day and month in another year
    // differ.
    EXPECT_FALSE(
        Util::CheckDayDiff(DateTime::FromLocal(2026, 3, 1, 23, 59, 0), DateTime::FromLocal(2026, 3, 2, 0, 1, 0)));
    EXPECT_TRUE(
        Util::CheckDayDiff(DateTime::FromLocal(2026, 3, 2, 0, 0, 0), DateTime::FromLocal(2026, 3, 2, 23, 59, 59)));
    EXPECT_FALSE(
        Util::CheckDayDiff(DateTime::FromLocal(2025, 3, 2, 8, 0, 0), DateTime::FromLocal(2026, 3, 2, 8, 0, 0)));
}

struct Row {
    int id = 0;
    std::string name;
};
// The JSON library finds this by argument type. at throws on a missing key and get_to on a wrong
// type; NetStrToClient turns such failures into an empty result.
void from_json(const nlohmann::json& j, Row& r) {
    j.at("id").get_to(r.id);
    j.at("name").get_to(r.name);
}

TEST_F(UtilTest, NetStrToClient) {
    QLog::LOG_SWITCH = false;
    EXPECT_FALSE(Util::NetStrToClient<Row>(""));
    EXPECT_FALSE(Util::NetStrToClient<Row>("{broken"));
    EXPECT_FALSE(Util::NetStrToClient<Row>(R"({"id":"x"})"));
    QLog::LOG_SWITCH = true;
    auto row = Util::NetStrToClient<Row>(R"({"id":3,"name":"egg"})");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, "egg");
    EXPECT_FALSE(Util::NetObjToClient<Row>(nullptr));
}

// ---- DateTime ----

TEST_F(UtilTest, DateTimeFieldsAndIso8601) {
    DateTime t = DateTime::FromLocal(2026, 12, 23, 10, 5, 9).AddSeconds(0.25);
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 23);
    EXPECT_EQ(t.Hour(), 10);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 250);
    // Seven fraction digits are written although DateTime counts microseconds, so the last digit
    // is 0.
    EXPECT_EQ(t.ToIso8601(), "2026-12-23T10:05:09.2500000+08:00");
    EXPECT_EQ(t.Format("yyyy-MM-dd-HH:mm:ss"), "2026-12-23-10:05:09");
    EXPECT_EQ(DateTime::Parse(t.ToIso8601()), t);
    EXPECT_EQ(t.AddDays(10).Format("yyyy-MM-dd HH:mm"), "2027-01-02 10:05");
}

TEST_F(UtilTest, DateTimeParsesIso8601Variants) {
    DateTime local = DateTime::FromLocal(2026, 1, 1, 10, 0, 0);
    struct Case {
        const char* text;
        std::optional<DateTime> want;
    };
    // Text without an offset is local time. With one, the offset is subtracted: 00:00 at -02 is
    // 02:00 UTC, which is 10:00 here. Fraction digits beyond microseconds are dropped, so .1234567
    // reads as .123456. Impossible dates, hours and incomplete offsets give nothing rather than
    // being adjusted.
    const Case cases[] = {
        {"2026-01-01T10:00:00", local},
        {"2026-01-01 10:00", local},
        {"20260101T100000", local},
        {"2026-01-01T02:00:00Z", local},
        {"2026-01-01T03:00:00+01:00", local},
        {"2026-01-01T03:00:00+0100", local},
        {"2026-01-01T00:00:00-02", local},
        {"2026-01-01T10:00:00.5", local.AddSeconds(0.5)},
        {"2026-01-01T10:00:00,1234567+08:00", local.AddSeconds(0.123456)},
        {"2026-01-01", DateTime::FromLocal(2026, 1, 1)},
        {"2026-02-30", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-01-01T25:00", std::nullopt},
        {"2026-01-01T10:00:00+", std::nullopt},
        {"2026-01-01Tx", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.want) << c.text;
}

TEST_F(UtilTest, DateTimeAcrossADaylightSavingChange) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    DateTime before = DateTime::FromLocal(2026, 3, 28, 12, 0, 0);
    // AddDays moves the calendar date and keeps the local hour. Noon at +01:00 is 11:00 UTC and
    // the next noon at +02:00 is 10:00 UTC, hence 23 hours.
    DateTime after = before.AddDays(1);
    EXPECT_EQ(after.Format("yyyy-MM-dd HH:mm zzz"), "2026-03-29 12:00 +02:00");  // same wall-clock time
    EXPECT_EQ(after - before, 23 * 3600.0);                                      // the real time between
    EXPECT_EQ(before.ToIso8601(), "2026-03-28T12:00:00.0000000+01:00");
    EXPECT_EQ(DateTime::Parse("2026-03-29T10:00:00Z")->Hour(), 12);
}

TEST_F(UtilTest, DateTimeBeforeTheEpoch) {
    // The split into seconds and fraction must round down, not toward zero: -1.5 s is second -2
    // plus 500 ms.
    DateTime t = DateTime::FromUnixMicros(-1500000);  // 1.5 s before, UTC 23:59:58.5
    EXPECT_EQ(t.Millisecond(), 500);
    EXPECT_EQ(t.Format("HH:mm:ss.fff"), "07:59:58.500");
}

TEST_F(UtilTest, EveryInstantArithmeticGivesIsWrittenAndReadBack) {
    const DateTime late = DateTime::FromLocal(9999, 12, 31, 23, 0, 0);
    // Extreme or NaN arithmetic must still give an instant that ToIso8601 can write and Parse can
    // read.
    const std::vector<DateTime> written = {
        late.AddSeconds(7200),   // five-digit year
        late.AddSeconds(1e300),  // saturates instead of wrapping
        DateTime::FromLocal(1970, 1, 1).AddSeconds(-1e300),
        late.AddDays(std::numeric_limits<int>::max()),
        DateTime::FromLocal(2026, 1, 1).AddSeconds(std::nan("")),
    };
    for (const DateTime& t : written) {
        std::optional<DateTime> read = DateTime::Parse(t.ToIso8601());
        ASSERT_TRUE(read) << t.ToIso8601();
        EXPECT_EQ(t.ToIso8601(), t.Format("yyyy-MM-ddTHH:mm:ss.fffffffzzz"));
        // Offsets are written in whole minutes; early local mean times had seconds too.
        EXPECT_LT(std::fabs(*read - t), 60.0) << t.ToIso8601();
    }
    // Two hours past 23:00 on the last day of 9999. The longer year shifts the text by one, so 19
    // characters end inside the seconds.
    EXPECT_EQ(late.AddSeconds(7200).ToIso8601().substr(0, 19), "10000-01-01T01:00:0");
    EXPECT_FALSE(DateTime::Parse("100000101"));  // a basic date runs on into the month
}

TEST_F(UtilTest, TheClockStaysWithinTheYears1970To9999) {
    Util::PinClock(DateTime::FromLocal(9999, 12, 31, 23, 0, 0));
    Util::AdvanceClock(1e300);
    EXPECT_EQ(Util::Now(), DateTime::Latest());
    Util::AdvanceClock(-1e300);
    // The second step starts from the lower bound and must not move past it.
    Util::AdvanceClock(-1e300);
    EXPECT_EQ(Util::Now(), DateTime::Earliest());
    EXPECT_EQ(Util::Now().Year(), 1970);
    // Pinning clamps as well, so an out-of-range instant cannot enter the clock that way.
    Util::PinClock(DateTime::FromUnixMicros(kMax));
    EXPECT_EQ(Util::Now(), DateTime::Latest());
}

// The zones furthest east and west put the local range's edges about half a day from UTC's.
TEST_F(UtilTest, ClampingKeepsTheLocalRangeInTheFurthestZones) {
    // Etc zone names have the sign reversed: GMT+12 is twelve hours behind UTC, while Kiritimati
    // is fourteen ahead.
    for (const char* zone : {"Pacific/Kiritimati", "Etc/GMT+12", "UTC"}) {
        setenv("TZ", zone, 1);
        tzset();
        // Both bounds are local dates, so they are fetched again after the zone changes.
        const DateTime first = DateTime::Earliest(), last = DateTime::Latest();
        // One microsecond outside either bound must come back to it, while the bounds themselves
        // stay put.
        EXPECT_EQ(DateTime::FromUnixMicros(first.UnixMicros() - 1).Clamped(), first) << zone;
        EXPECT_EQ(first.Clamped(), first) << zone;
        EXPECT_EQ(last.Clamped(), last) << zone;
        EXPECT_EQ(DateTime::FromUnixMicros(last.UnixMicros() + 1).Clamped(), last) << zone;
        const DateTime middle = DateTime::FromLocal(2026, 6, 1);
        EXPECT_EQ(middle.Clamped(), middle) << zone;
        for (const DateTime& t : {first, last, middle.AddSeconds(0.1234567)})
            EXPECT_EQ(t.ToIso8601(), t.Format("yyyy-MM-ddTHH:mm:ss.fffffffzzz")) << zone;
    }
}

}  // namespace
