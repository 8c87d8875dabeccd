#include "runtime/float_decimal.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace rg {
namespace {

// A decimal with `digits` significant digits: mantissa * 10^exponent.
struct Decimal {
    long long mantissa;
    int exponent;
    double Value() const {
        // Read back from text, so that the double is the correctly rounded one.
        return std::strtod((std::to_string(mantissa) + "e" + std::to_string(exponent)).c_str(), nullptr);
    }
};

// The `digits`-digit decimal nearest to `value`, as printf rounds it.
Decimal Nearest(double value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    // "-d.ddde+XX": the digits without the point, then the exponent.
    std::string m;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p == '-' || (*p >= '0' && *p <= '9')) m += *p;
    const int e = std::atoi(p + 1);
    return {std::atoll(m.c_str()), e - (digits - 1)};
}

// A whole number is written with all its digits when that is no longer than the shortest
// scientific form ("134217728", not "1.3421773e+08"): then it reads back as itself.
double WholeNumberIfShorter(double exact, int digits, double shortest) {
    if (exact != std::floor(exact) || std::fabs(exact) >= 1e18) return shortest;
    const int wholeDigits = int(std::to_string((long long)std::fabs(exact)).size());
    const int scientific = digits + (digits > 1 ? 1 : 0) + 4; // "d.ddd" + "e+XX"
    return wholeDigits <= scientific ? exact : shortest;
}

} // namespace

double ShortestDecimal(float value) {
    if (!std::isfinite(value) || value == 0) return double(value);
    const double exact = double(value);
    // For each number of digits, the nearest decimal and its two neighbours: next to a power
    // of two the float's rounding interval is lopsided, and a neighbour on the wide side may
    // read back where the nearest does not. Of those that read back as the float, the one
    // closest to it; nine digits always do. Printing and reading share one locale, so its
    // decimal point does not matter.
    for (int digits = 1; digits <= 9; ++digits) {
        const Decimal nearest = Nearest(exact, digits);
        // The candidates that read back lie next to each other, in rising order.
        bool found = false;
        Decimal best{0, 0};
        for (long long step : {-1LL, 0LL, 1LL}) {
            const Decimal d{nearest.mantissa + step, nearest.exponent};
            if (float(d.Value()) != value) continue;
            if (!found) {
                best = d;
                found = true;
                continue;
            }
            // Between `best` and the next one up, the closer to the float; halfway, the even one.
            const double halfway = Decimal{best.mantissa * 10 + 5, best.exponent - 1}.Value();
            if (exact > halfway || (exact == halfway && best.mantissa % 2 != 0)) best = d;
        }
        if (found) return WholeNumberIfShorter(exact, digits, best.Value());
    }
    return exact;
}

} // namespace rg
