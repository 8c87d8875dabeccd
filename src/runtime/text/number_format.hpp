#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace rg {

// The number formats of the game's texts, one place for all of them:
//   "#,#"     integer, thousands grouped with commas; a value that rounds to 0 gives ""
//             (texts that must show a zero write "0" themselves)
//   "#,#.#"   grouped integer part (empty when it is 0) and up to one decimal
//   "#,#.##"  the same with up to two decimals ("0.5" gives ".5")
//   "0.##"    at least one integer digit, up to two decimals, no grouping
//   "N1"      grouped, exactly one decimal
//   "" / "G"  the general form: the shortest text with up to seven significant digits,
//             no grouping, scientific ("1.234568E+07") when the exponent is below -4 or
//             above 6
// The custom formats ("#,#", "#,#.#", "#,#.##", "0.##") round half away from zero on the
// value's decimal digits: 7 significant digits for a float, 15 for a double, all of an
// integer; so 1.5 gives "2", 2.5 gives "3" and 0.4 gives "". "N1" rounds the exact binary
// value to nearest (ties to even). A value that rounds to zero never shows a minus sign.
// Not-a-number gives "NaN", infinities "Infinity" and "-Infinity". An unknown format
// string is written in the general form.
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
// An integer given as its magnitude and sign (what the integral overload calls).
std::string FormatUnsigned(uint64_t magnitude, bool negative, std::string_view format);

template <std::integral T>
std::string FormatNumber(T value, std::string_view format) {
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) return FormatUnsigned(uint64_t(0) - uint64_t(int64_t(value)), true, format);
    }
    return FormatUnsigned(uint64_t(value), false, format);
}

} // namespace rg
