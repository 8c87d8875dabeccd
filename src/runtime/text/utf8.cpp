/*
 * Decodes UTF-8 by hand so that text can be cleaned before use. The cleaning loop relies on the
 * strict sequence check, while the last two helpers only tell continuation bytes from others and
 * so expect valid text.
 */
#include "runtime/text/utf8.hpp"

#include <cstdint>

namespace rg {

size_t Utf8SequenceLength(std::string_view s, size_t at) {
    if (at >= s.size()) return 0;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) return 1;
    size_t n = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0)
        n = 2, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0)
        n = 3, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0)
        n = 4, cp = b0 & 0x07;
    else
        return 0;
    if (at + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // Smallest code point each length may encode, which rejects overlong forms: C0 AF decodes to
    // 0x2F, below the 0x80 needed for two bytes.
    static const uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    AppendSanitizedUtf8(s, out);
    return out;
}

void AppendSanitizedUtf8(std::string_view s, std::string& out) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceLength(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Skips one byte only, so a good character after a broken lead byte survives: E2 41
            // becomes U+FFFD followed by 'A'.
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (n == 1 && (c < 0x20 || c == 0x7F)) {
            if (c == '\n')
                out += '\n';
            else if (c == '\t')
                out += ' ';
        } else {
            out.append(s.substr(i, n));
        }
        i += n;
    }
}

size_t Utf8Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++count;
    return count;
}

size_t Utf8LastStart(std::string_view s) {
    if (s.empty()) return 0;
    size_t i = s.size() - 1;
    // Stops at offset 0 even when no start byte is found.
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

} // namespace rg
