/*
 * Splits a text with colour and sprite tags into runs. The parser walks from one '<' to the next,
 * and when a known tag starts there it hands the literal text before it to a Builder, then applies
 * the tag. The stack of open colours lives in the result itself: the parser pushes and pops it,
 * and the Builder reads its top to colour each run. Literal text must therefore be flushed before
 * the stack changes.
 */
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
    // Nine digits at most keep the value inside an int. A tenth digit stops the loop where '>' is
    // expected, so the tag does not match.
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
    // The size test comes first, as it keeps the index of the closing '>' (14) inside the view.
    if (s.size() < kLength || s.substr(0, kOpen.size()) != kOpen || s[kLength - 1] != '>') return 0;
    float channel[3];
    for (int c = 0; c < 3; ++c) {
        const char hi = s[kOpen.size() + size_t(c) * 2], lo = s[kOpen.size() + size_t(c) * 2 + 1];
        if (!IsHex(hi) || !IsHex(lo)) return 0;
        // "80" is 128, which gives about 0.502.
        channel[c] = float(HexValue(hi) * 16 + HexValue(lo)) / 255.0f;
    }
    color = {channel[0], channel[1], channel[2], 1};
    return kLength;
}

// Appends runs to a RichText, merging a text run into the one before when their colours
// agree (the one before then ends where the characters end, as nothing else was added).
class Builder {
public:
    explicit Builder(RichText& out) : out_(out) {}
    void Text(std::string_view chars) {
        // An empty run would keep its neighbours apart. Without it, "a<color=#FF0000></color>b"
        // ends as the single run "ab".
        if (chars.empty()) return;
        const bool colored = !out_.openColors.empty();
        const Color c = colored ? out_.openColors.back() : Color();
        if (!out_.spans.empty()) {
            RichSpan& last = out_.spans.back();
            if (last.kind == RichSpan::Kind::Text && last.colored == colored &&
                (!colored || last.color == c)) {
                out_.chars.append(chars);
                last.length += uint32_t(chars.size());
                return;
            }
        }
        RichSpan& s = Add(chars);
        s.colored = colored;
        s.color = c;
    }
    void Icon(std::string_view tag, int icon) {
        // The tag's own characters are stored with the icon, so a layout can fall back to showing
        // them as text.
        RichSpan& s = Add(tag);
        s.kind = RichSpan::Kind::Icon;
        s.icon = icon;
        s.colored = !out_.openColors.empty();
        if (s.colored) s.color = out_.openColors.back();
    }

private:
    RichSpan& Add(std::string_view chars) {
        RichSpan& s = out_.spans.emplace_back();
        // The start has to be read before the characters are appended. The returned reference
        // holds until the next run is added.
        s.begin = uint32_t(out_.chars.size());
        s.length = uint32_t(chars.size());
        out_.chars.append(chars);
        return s;
    }
    RichText& out_;
};

void Clear(RichText& out) {
    out.chars.clear();
    out.spans.clear();
    out.openColors.clear();
}

} // namespace

void ParseRichText(std::string_view text, RichText& result) {
    constexpr std::string_view kClose = "</color>";
    // Clears the buffers first, so `text` must not be a view into result.chars.
    Clear(result);
    Builder out(result);
    std::vector<Color>& colors = result.openColors;
    size_t literalStart = 0;
    size_t i = 0;
    // Sends the text since the last tag, in the colour now on top of the stack. For
    // "a<color=#FF0000>b</color>c" it runs at each tag and at the end, giving a plain, a red and a
    // plain run.
    auto flush = [&](size_t end) { out.Text(text.substr(literalStart, end - literalStart)); };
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
            out.Icon(rest.substr(0, length), icon);
        } else if ((length = MatchColor(rest, color)) != 0) {
            flush(i);
            colors.push_back(color);
        } else if (!colors.empty() && rest.substr(0, kClose.size()) == kClose) {
            flush(i);
            colors.pop_back();
            length = kClose.size();
        } else {
            // Steps over the '<' alone, so in "<<sprite=1>" the tag at the second '<' is still
            // found.
            ++i;
            continue;
        }
        i += length;
        literalStart = i;
    }
    flush(text.size());
    // Comes after the last flush, which still needs the colour of a tag that was never closed.
    colors.clear();
}

RichText ParseRichText(std::string_view text) {
    RichText out;
    ParseRichText(text, out);
    return out;
}

void PlainText(std::string_view text, RichText& out) {
    Clear(out);
    if (text.empty()) return;
    // The new span's defaults already say uncoloured text from position 0. Empty text gets no span
    // at all.
    RichSpan& s = out.spans.emplace_back();
    s.length = uint32_t(text.size());
    out.chars.assign(text);
}

RichText PlainText(std::string_view text) {
    RichText out;
    PlainText(text, out);
    return out;
}

} // namespace rg
