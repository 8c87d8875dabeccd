#include "runtime/float_decimal.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rg {

double ShortestDecimal(float value) {
    if (!std::isfinite(value) || value == 0) return double(value);
    // Nine significant digits always read back as the same float; the first precision that
    // does is the shortest text, rounded to nearest as printf rounds. Printing and reading use
    // the same locale, so its decimal point does not matter.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

} // namespace rg
