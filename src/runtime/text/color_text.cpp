/*
 * Writes a colour as hexadecimal digits and wraps text in the colour tag that carries them.
 */
#include "runtime/text/color_text.hpp"

#include <algorithm>
#include <cmath>

namespace rg {
namespace {
int Channel(float c) {
    // NaN would pass through clamp, and converting it to int is undefined. Truncation turns 0.5
    // (127.5) into 127, "7F".
    if (std::isnan(c)) return 0;
    return int(std::clamp(c, 0.0f, 1.0f) * 255.0f);
}
} // namespace

std::string ColorToHex(Color color) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (float c : {color.r, color.g, color.b}) {
        const int v = Channel(c);
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}

std::string ColoredText(std::string_view text, Color color) {
    std::string out = "<color=#" + ColorToHex(color) + ">";
    out.append(text);
    out += "</color>";
    return out;
}

} // namespace rg
