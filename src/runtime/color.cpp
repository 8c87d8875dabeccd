/*
 * Blends colours and parses hex colour text, writing the output only when the whole text is valid.
 */
#include "runtime/color.hpp"

#include <algorithm>
#include <cctype>

namespace rg {

Color Color::Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::FromHex(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha stays 1 for the seven-character form: "#FF8000" gives 1, 128/255 (about 0.502), 0 and
    // 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        // Checked before std::stoi, which would accept a sign or a leading space and throw when no
        // digit is found.
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return false;
        ch[k] = float(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

} // namespace rg
