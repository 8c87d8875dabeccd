#pragma once
#include <string>
#include <string_view>

#include "runtime/color.hpp"

namespace rg {

// Six upper-case hexadecimal digits RRGGBB: each channel clamped to 0..1, times 255 and
// truncated; the alpha channel is not written. (0.4, 0, 1, 1) gives "6600FF".
std::string ColorToHex(Color color);

// "<color=#" + ColorToHex(color) + ">" + text + "</color>", the rich-text colour tag.
std::string ColoredText(std::string_view text, Color color);

} // namespace rg
