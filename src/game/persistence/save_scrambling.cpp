#include "game/persistence/save_scrambling.hpp"

#include <cstdint>

namespace game {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Decodes one code point at `text[i]` and advances `i`; none (and `i` past one byte) when
// the bytes there are not valid UTF-8: overlong forms, surrogates and values past U+10FFFF
// are refused.
std::optional<char32_t> DecodeOne(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        ++i;
        return std::nullopt;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        ++i;
        return std::nullopt;
    }
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(i + k))) {
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// XORs the UTF-16 code units of one code point with the key. Outside the BMP both halves
// of the surrogate pair are XOR-ed; they stay a pair because the key is below 1024.
char32_t Scramble(char32_t cp) {
    if (cp < 0x10000) return cp ^ kScrambleKey;
    char32_t v = cp - 0x10000;
    char32_t high = (0xD800 | (v >> 10)) ^ kScrambleKey;
    char32_t low = (0xDC00 | (v & 0x3FF)) ^ kScrambleKey;
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

std::optional<std::string> Transform(std::string_view text, bool strict) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        std::optional<char32_t> cp = DecodeOne(text, i);
        if (!cp && strict) return std::nullopt;
        Encode(Scramble(cp.value_or(kReplacement)), out);
    }
    return out;
}

} // namespace

std::string EncryptDecrypt(std::string_view text) {
    return *Transform(text, false);
}

std::optional<std::string> DescrambleStrict(std::string_view text) {
    return Transform(text, true);
}

} // namespace game
