#include "runtime/text/rich_text.hpp"

#include <cctype>

namespace rg {
namespace {

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// "<sprite=N>" at the start of `s`: its length and N, or 0.
size_t MatchSprite(std::string_view s, int& icon) {
    constexpr std::string_view kOpen = "<sprite=";
    if (s.substr(0, kOpen.size()) != kOpen) return 0;
    size_t i = kOpen.size();
    int value = 0;
    while (i < s.size() && IsDigit(s[i]) && i - kOpen.size() < 9)
        value = value * 10 + (s[i++] - '0');
    if (i == kOpen.size() || i >= s.size() || s[i] != '>') return 0;
    icon = value;
    return i + 1;
}

// "<color=#RRGGBB>" at the start of `s`: its length and the colour, or 0.
size_t MatchColor(std::string_view s, Color& color) {
    constexpr std::string_view kOpen = "<color=#";
    constexpr size_t kLength = kOpen.size() + 6 + 1;
    if (s.size() < kLength || s.substr(0, kOpen.size()) != kOpen || s[kLength - 1] != '>') return 0;
    float channel[3];
    for (int c = 0; c < 3; ++c) {
        const char hi = s[kOpen.size() + size_t(c) * 2], lo = s[kOpen.size() + size_t(c) * 2 + 1];
        if (!IsHex(hi) || !IsHex(lo)) return 0;
        channel[c] = float(HexValue(hi) * 16 + HexValue(lo)) / 255.0f;
    }
    color = {channel[0], channel[1], channel[2], 1};
    return kLength;
}

class Builder {
public:
    void Text(std::string_view chars, const std::vector<Color>& colors) {
        if (chars.empty()) return;
        const bool colored = !colors.empty();
        const Color c = colored ? colors.back() : Color();
        if (!spans_.empty()) {
            RichSpan& last = spans_.back();
            if (last.kind == RichSpan::Kind::Text && last.colored == colored &&
                (!colored || last.color == c)) {
                last.text.append(chars);
                return;
            }
        }
        RichSpan s;
        s.text.assign(chars);
        s.colored = colored;
        s.color = c;
        spans_.push_back(std::move(s));
    }
    void Icon(std::string_view tag, int icon, const std::vector<Color>& colors) {
        RichSpan s;
        s.kind = RichSpan::Kind::Icon;
        s.text.assign(tag);
        s.icon = icon;
        s.colored = !colors.empty();
        if (s.colored) s.color = colors.back();
        spans_.push_back(std::move(s));
    }
    std::vector<RichSpan> Take() { return std::move(spans_); }

private:
    std::vector<RichSpan> spans_;
};

} // namespace

std::vector<RichSpan> ParseRichText(std::string_view text) {
    constexpr std::string_view kClose = "</color>";
    Builder out;
    std::vector<Color> colors;
    size_t literalStart = 0;
    size_t i = 0;
    auto flush = [&](size_t end) { out.Text(text.substr(literalStart, end - literalStart), colors); };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        int icon = 0;
        Color color;
        size_t length = 0;
        if ((length = MatchSprite(rest, icon)) != 0) {
            flush(i);
            out.Icon(rest.substr(0, length), icon, colors);
        } else if ((length = MatchColor(rest, color)) != 0) {
            flush(i);
            colors.push_back(color);
        } else if (!colors.empty() && rest.substr(0, kClose.size()) == kClose) {
            flush(i);
            colors.pop_back();
            length = kClose.size();
        } else {
            ++i;
            continue;
        }
        i += length;
        literalStart = i;
    }
    flush(text.size());
    return out.Take();
}

std::vector<RichSpan> PlainText(std::string_view text) {
    std::vector<RichSpan> spans;
    if (!text.empty()) {
        spans.emplace_back();
        spans.back().text.assign(text);
    }
    return spans;
}

} // namespace rg
