#include "runtime/float_decimal.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

// What std::to_chars's shortest form reads back as, where the C++ library has it.
double ToCharsDecimal(float value) {
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}

float FromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

TEST(FloatDecimal, WritesFloatsAsTheirShortestDecimal) {
    struct Case {
        float value;
        double expected;
    } cases[] = {
        {0.1f, 0.1},
        {0.3f, 0.3},
        {-2.5f, -2.5},
        {100000.f, 100000},
        {16777216.f, 16777216},
        {134217728.f, 134217728},                          // all digits: no longer than 1.3421773e+08
        {0.000244140625f, 0.00024414062},                  // halfway: the even last digit
        {1.17549435e-38f, 1.1754944e-38},                  // smallest normal
        {std::numeric_limits<float>::denorm_min(), 1e-45}, // smallest of all
        {std::numeric_limits<float>::max(), 3.4028235e38},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rg::ShortestDecimal(c.value), c.expected) << c.value;
    EXPECT_EQ(rg::ShortestDecimal(0.0f), 0.0);
    EXPECT_TRUE(std::signbit(rg::ShortestDecimal(-0.0f)));
    EXPECT_TRUE(std::isinf(rg::ShortestDecimal(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(rg::ShortestDecimal(std::numeric_limits<float>::quiet_NaN())));
}

// Saved files written before kept std::to_chars's numbers: every power of two (where the
// rounding interval is lopsided, and past 2^24 whole numbers keep every digit) and a spread
// of other floats give the same double.
TEST(FloatDecimal, AgreesWithToChars) {
    for (int e = -149; e <= 127; ++e) {
        const float f = std::ldexp(1.0f, e);
        ASSERT_EQ(rg::ShortestDecimal(f), ToCharsDecimal(f)) << f;
    }
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const float f = FromBits(uint32_t(random()));
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(rg::ShortestDecimal(f), ToCharsDecimal(f)) << f;
    }
}
