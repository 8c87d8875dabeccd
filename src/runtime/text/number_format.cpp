/*
 * Turns numbers into text for a small set of format strings. The custom formats share one path:
 * the value becomes a Decimal, is rounded on its decimal digits and is then split into integer and
 * fraction text. The general form and "N1" of a floating value go through snprintf instead.
 * Integers come in as magnitude and sign and never pass through a double, so large ones keep all
 * their digits.
 */
#include "runtime/text/number_format.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rg {
namespace {

enum class Kind { Grouped, GroupedOneDecimal, GroupedTwoDecimals, TwoDecimals, N1, General };

Kind KindOf(std::string_view f) {
    if (f == "#,#") return Kind::Grouped;
    if (f == "#,#.#") return Kind::GroupedOneDecimal;
    if (f == "#,#.##") return Kind::GroupedTwoDecimals;
    if (f == "0.##") return Kind::TwoDecimals;
    if (f == "N1") return Kind::N1;
    return Kind::General;
}

// value = 0.d1 d2 d3 ... x 10^point; no leading or trailing zeros in `digits`; zero has none.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// Dropping trailing zeros leaves the value alone, but each leading zero dropped moves the point:
// "0050" with point 2 becomes "5" with point 0, both 0.5. Zero ends as no digits and point 0,
// which the code below relies on to recognise it.
void StripZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    d.point -= int(lead);
    if (d.digits.empty()) d.point = 0;
}

// The decimal digits of |v| to `precision` significant digits.
Decimal FromFloating(double v, int precision) {
    Decimal d;
    d.negative = std::signbit(v);
    char buf[64];
    // One digit stands before the point, hence precision - 1. For 1234.5 at 7 digits the buffer
    // holds "1.234500e+03", which gives digits "12345" and point 4.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
    // "d.ddddde+XX"
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    d.point = exponent + 1;
    StripZeros(d);
    return d;
}

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(v);
    d.point = int(d.digits.size());
    StripZeros(d);
    return d;
}

// Keeps `decimals` fraction digits, rounding half away from zero.
void RoundAwayFromZero(Decimal& d, int decimals) {
    // The number of leading digits that survive. A negative count means that even the first
    // dropped place is a zero, as for 0.0004 at two decimals, so the result is zero.
    const long keep = long(d.point) + decimals;
    if (keep >= long(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        size_t i = d.digits.size();
        for (; i > 0; --i) {
            if (d.digits[i - 1] != '9') {
                ++d.digits[i - 1];
                break;
            }
            d.digits[i - 1] = '0';
        }
        // The carry ran through all kept digits: 9.996 at two decimals goes from "999" to "000" to
        // "1000" with point 2, which is 10. With no digits kept, 0.005 becomes "1" with point -1,
        // which is 0.01.
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    StripZeros(d);
}

std::string IntegerPart(const Decimal& d) {
    if (d.point <= 0) return "";
    std::string s = d.digits.substr(0, size_t(d.point));
    // Puts back the zeros that StripZeros removed: "12" with point 4 is "1200".
    s.append(size_t(d.point) - s.size(), '0');
    return s;
}

std::string FractionPart(const Decimal& d) {
    if (long(d.digits.size()) <= long(d.point)) return "";
    if (d.point >= 0) return d.digits.substr(size_t(d.point));
    // A negative point stands for zeros right after the decimal point: "5" with point -1 gives
    // "05", for 0.05.
    return std::string(size_t(-d.point), '0') + d.digits;
}

std::string Group(const std::string& integer) {
    std::string out;
    const size_t n = integer.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes where a multiple of three digits remains: "1234567" gets one before the 2
        // and one before the 5.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

std::string Custom(Decimal d, Kind kind) {
    const int decimals = kind == Kind::Grouped ? 0 : kind == Kind::GroupedOneDecimal ? 1 : 2;
    RoundAwayFromZero(d, decimals);
    std::string integer = IntegerPart(d);
    const std::string fraction = FractionPart(d);
    if (kind == Kind::TwoDecimals) {
        if (integer.empty()) integer = "0";
    } else {
        integer = Group(integer);
    }
    std::string out = integer;
    if (!fraction.empty()) out += "." + fraction;
    // The sign is decided after rounding, so -0.001 at two decimals gives "0" and not "-0".
    if (d.negative && !d.digits.empty()) out = "-" + out;
    return out;
}

std::string N1(double v) {
    // The largest double has 309 integer digits, so it fits with its decimal.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.1f", std::fabs(v));
    std::string s = buf;
    const size_t dot = s.find('.');
    std::string out = Group(s.substr(0, dot)) + s.substr(dot);
    const bool zero = out.find_first_not_of("0.,") == std::string::npos;
    return std::signbit(v) && !zero ? "-" + out : out;
}

std::string General(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", v);
    std::string s = buf;
    if (s == "-0") s = "0";
    return s;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

std::string Floating(double v, int precision, std::string_view format) {
    if (!std::isfinite(v)) return NonFinite(v);
    const Kind kind = KindOf(format);
    if (kind == Kind::General) return General(v);
    if (kind == Kind::N1) return N1(v);
    return Custom(FromFloating(v, precision), kind);
}

} // namespace

std::string FormatNumber(double value, std::string_view format) {
    return Floating(value, 15, format);
}

std::string FormatNumber(float value, std::string_view format) {
    // Seven digits hide the noise of widening: 1.005f is slightly below 1.005 as a double, yet
    // reads as 1.005 and "0.##" gives "1.01".
    return Floating(double(value), 7, format);
}

std::string FormatUnsigned(uint64_t magnitude, bool negative, std::string_view format) {
    const Kind kind = KindOf(format);
    const std::string sign = negative && magnitude != 0 ? "-" : "";
    if (kind == Kind::General) return sign + std::to_string(magnitude);
    if (kind == Kind::N1) return sign + Group(std::to_string(magnitude)) + ".0";
    return Custom(FromUnsigned(magnitude, negative), kind);
}

} // namespace rg
