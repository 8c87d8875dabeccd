/*
 * Fixes the exact text produced for numbers in each supported format, and for colours written as
 * hex digits and tags. The number tests go from a table of doubles to floats and integers, whose
 * digits are kept differently, and then to values that are not finite. The cases are independent
 * of each other, so a new one can be added anywhere in its table.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "runtime/text/color_text.hpp"
#include "runtime/text/number_format.hpp"

namespace {

struct Case {
    // Whole numbers in the table become doubles here; the next test passes real integers.
    double value;
    const char* format;
    const char* expected;
};

// Rounding works on the decimal digits and not on the binary value: 0.15 is stored slightly below
// 0.15, yet gives \".2\". A # leaves out a zero that carries nothing, while 0 and N1 always write
// the digit before the point. A negative value that rounds to zero loses its sign.
TEST(NumberFormat, DoubleTable) {
    const Case cases[] = {
        // "#,#": grouped, half away from zero, zero is empty
        {1234, "#,#", "1,234"},
        {12345, "#,#", "12,345"},
        {0, "#,#", ""},
        {0.4, "#,#", ""},
        {1.5, "#,#", "2"},
        {2.5, "#,#", "3"},
        {-1.5, "#,#", "-2"},
        {-0.4, "#,#", ""},
        {999.5, "#,#", "1,000"},
        {1234567.49, "#,#", "1,234,567"},
        {100000, "#,#", "100,000"},
        {1e20, "#,#", "100,000,000,000,000,000,000"},
        // fractions
        {1234.56, "#,#.#", "1,234.6"},
        {0.5, "#,#.#", ".5"},
        {0.04, "#,#.#", ""},
        {12, "#,#.#", "12"},
        {0.15, "#,#.#", ".2"},
        {1234.567, "#,#.##", "1,234.57"},
        {0.25, "#,#.##", ".25"},
        {2.5, "#,#.##", "2.5"},
        {0.005, "#,#.##", ".01"},
        {9.999, "#,#.##", "10"},
        {0.5, "0.##", "0.5"},
        {0, "0.##", "0"},
        {0.004, "0.##", "0"},
        {1234.5, "0.##", "1234.5"},
        {-0.125, "0.##", "-0.13"},
        // "N1": grouped, one decimal always
        {13, "N1", "13.0"},
        {0, "N1", "0.0"},
        {1234.56, "N1", "1,234.6"},
        {-0.04, "N1", "0.0"},
        {-2.26, "N1", "-2.3"},
        // general: up to seven significant digits, no grouping
        {12.5, "", "12.5"},
        {10, "", "10"},
        {1234567, "", "1234567"},
        {12345678, "", "1.234568E+07"},
        {0.1, "G", "0.1"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-0.0, "", "0"},
        {3.14159265, "", "3.141593"},
        // unknown formats are written in the general form
        {2.5, "#.###", "2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rg::FormatNumber(c.value, c.format), c.expected) << c.value << " as \"" << c.format << "\"";
}

TEST(NumberFormat, FloatsRoundOnSevenDigitsAndIntegersExactly) {
    // 0.145f is 0.1449999958...: its seven digits read 0.1450000 and round up, while the
    // same value as a double keeps fifteen digits (0.144999995827675) and rounds down.
    EXPECT_EQ(rg::FormatNumber(0.145f, "#,#.##"), ".15");
    // The cast is the point of this line: it picks the rounding for doubles while the value stays
    // the same.
    EXPECT_EQ(rg::FormatNumber(double(0.145f), "#,#.##"), ".14");
    // The stored double is just under 2.675, but to fifteen digits it reads 2.67500000000000 and
    // so rounds up.
    EXPECT_EQ(rg::FormatNumber(2.675, "#,#.##"), "2.68");
    EXPECT_EQ(rg::FormatNumber(0.4f, "#,#"), "");
    EXPECT_EQ(rg::FormatNumber(1.5f, "#,#"), "2");
    EXPECT_EQ(rg::FormatNumber(0.1f + 0.2f, ""), "0.3");
    EXPECT_EQ(rg::FormatNumber(12.5f, ""), "12.5");

    EXPECT_EQ(rg::FormatNumber(0, "#,#"), "");
    EXPECT_EQ(rg::FormatNumber(1234, "#,#"), "1,234");
    EXPECT_EQ(rg::FormatNumber(-40000, "#,#"), "-40,000");
    // The smallest int64 has no positive counterpart in its own type, so simply negating it to get
    // the digits would overflow.
    EXPECT_EQ(rg::FormatNumber(std::numeric_limits<int64_t>::min(), "#,#"), "-9,223,372,036,854,775,808");
    // A double cannot hold this value exactly, so the digits must come from the integer itself.
    EXPECT_EQ(rg::FormatNumber(uint64_t(18446744073709551615ull), ""), "18446744073709551615");
    // As a double the same number is written 1.234568E+07 in the table above; integers keep all
    // their digits.
    EXPECT_EQ(rg::FormatNumber(12345678, ""), "12345678");
    EXPECT_EQ(rg::FormatNumber(7, "0.##"), "7");
    EXPECT_EQ(rg::FormatNumber(7, "N1"), "7.0");
    EXPECT_EQ(rg::FormatNumber(0, "0.##"), "0");
}

TEST(NumberFormat, NonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    // The format has no say here: grouping and decimals do not apply to these words.
    for (const char* f : {"#,#", "#,#.##", "0.##", "N1", ""}) {
        EXPECT_EQ(rg::FormatNumber(std::nan(""), f), "NaN");
        EXPECT_EQ(rg::FormatNumber(inf, f), "Infinity");
        EXPECT_EQ(rg::FormatNumber(-inf, f), "-Infinity");
    }
}

TEST(ColorText, HexAndTag) {
    struct HexCase {
        rg::Color color;
        const char* hex;
    };
    // A channel is clamped to 0..1, multiplied by 255 and truncated: 0.999 gives 254.7, so 254 or
    // FE. NaN becomes 00.
    const HexCase cases[] = {
        {{0.4f, 0, 1, 1}, "6600FF"},
        {{0, 1, 0, 1}, "00FF00"},
        {{0, 0, 0, 1}, "000000"},
        {{1, 1, 1, 0}, "FFFFFF"},     // alpha is not written
        {{2, -1, 0.5f, 1}, "FF007F"}, // clamped; 0.5 x 255 = 127.5 truncates to 127
        {{std::nanf(""), 0.999f, 0.01f, 1}, "00FE02"},
    };
    for (const HexCase& c : cases)
        EXPECT_EQ(rg::ColorToHex(c.color), c.hex);
    EXPECT_EQ(rg::ColoredText("5", {0.4f, 0, 1, 1}), "<color=#6600FF>5</color>");
    // Empty text still gets both of its tags.
    EXPECT_EQ(rg::ColoredText("", {0, 1, 0, 1}), "<color=#00FF00></color>");
}

} // namespace
