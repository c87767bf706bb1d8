/*
 * Checks placeholder formatting and the number-to-text conversion. Most checks pair a formatted
 * result with its expected text in one table. The rest cover malformed placeholders, which stay in
 * the output as written, and the shortest text that reads back to the same double.
 */
#include "core/StrFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

struct Case {
    std::string got;
    std::string want;
};

TEST(StrFormat, PlaceholdersAndSpecifiers) {
    // D pads digits and leaves the sign outside the width, so -5 with D2 becomes "-05". Hex uses
    // the argument's own type: an 8-bit -1 gives "FF", an int -1 gives "FFFFFFFF". In a custom
    // pattern 0 forces a decimal and # drops a trailing zero. A negative value that rounds to zero
    // loses its sign.
    const Case cases[] = {
        {StrFormat("{0} got {1:D2}", "Ann", 5), "Ann got 05"},
        {StrFormat("{0:D2}", -5), "-05"},   // sign ahead of the padding
        {StrFormat("{0:D2}", 123), "123"},  // never cut
        {StrFormat("{0:X2}", 10), "0A"},
        {StrFormat("{0:X02}", 255), "FF"},
        {StrFormat("{0:x2}", 171), "ab"},
        {StrFormat("{0:X2}", static_cast<std::int8_t>(-1)), "FF"},  // hex of the value's own width
        {StrFormat("{0:X}", -1), "FFFFFFFF"},
        {StrFormat("{0:0.00}", 3.14159), "3.14"},
        {StrFormat("{0:0.00}", 2.675), "2.68"},  // half away from zero on the decimal form
        {StrFormat("{0:0.00}", 7), "7.00"},
        {StrFormat("{0:0.00}", -0.001), "0.00"},
        {StrFormat("{0:0.00}", 0.999), "1.00"},
        {StrFormat("{0:0.##}", 1.5), "1.5"},
        {StrFormat("{0:F1}", 9.96), "10.0"},
        {StrFormat("{1}{0}{1}", "a", "b"), "bab"},
        {StrFormat("{{0}} {0}", 1), "{0} 1"},
        {StrFormat("[{0,4}][{0,-4}]", 7), "[   7][7   ]"},
        {StrFormat("{0} {1}", true, false), "True False"},
        {StrFormat("{0}", 0.1f), "0.1"},  // a float keeps its own shortest text
        {StrFormat("{0}", 0.1), "0.1"},
        {StrFormat("{0}", 1e21), "1e+21"},
        {StrFormat("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {StrFormat("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {StrFormat("{0:D2}", "ab"), "ab"},  // specifier that does not apply: default text
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StrFormat, MalformedPlaceholdersAreKeptAsText) {
    // Index 1 has no argument here, so that placeholder is kept while {0} is still replaced.
    EXPECT_EQ(StrFormat("{1} and {0}", "x"), "{1} and x");
    EXPECT_EQ(StrFormat("{a} {0", 1), "{a} {0");
    EXPECT_EQ(StrFormat("no args {0}"), "no args {0}");
}

TEST(StrFormat, ShortestRoundTripText) {
    // Includes a sum that needs 17 significant digits and the smallest positive double, where too
    // few digits would read back as another value.
    for (double v : {0.1 + 0.2, 1.0 / 3.0, 123456789.125, -0.0, 5e-324}) {
        std::string text = ToText(v);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    }
    EXPECT_EQ(ToText(0.30000000000000004), "0.30000000000000004");
    EXPECT_EQ(ToText(100.0), "100");
}

}  // namespace
