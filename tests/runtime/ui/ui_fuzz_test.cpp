/*
 * Throws random input at the rich text parser, the line layout, the number formatter and the text
 * component with the real font, and checks rules that must hold for any result instead of exact
 * outputs. The rich text tests share one generator of tag-like fragments. The random engines have
 * fixed seeds, so a failing input turns up again in the next run with the same standard library.
 */
#include <cmath>
#include <cstring>
#include <random>
#include <regex>
#include <string>

#include "fixed_measurer.hpp"
#include "runtime/render/draw_list.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/text/rich_text.hpp"
#include "runtime/text/text_layout.hpp"
#include "runtime/text/utf8.hpp"
#include "runtime/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

// Strings made of tag pieces, digits, hex, spaces, line breaks, UTF-8 and stray bytes.
std::string RandomRichText(std::mt19937& rng) {
    static const char* const kPieces[] = {
        "<",           ">",        "sprite=", "color=#",    "</color>",
        "<sprite=",    "<color=#", "0",       "3",          "12",
        "99999999999", "FF",       "6600FF",  "gg",         " ",
        "  ",          "\n",       "word",    "ë",          "\xE2\x82\xAC",
        "\xFF",        "\xC3",     "\t",      "<sprite=2>", "<color=#00FF00>",
        "</color",     "<b>",      "\0",      "\x7F",       ",",
    };
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1), count(0, 40);
    std::string s;
    for (size_t n = count(rng); n > 0; --n) {
        const char* p = kPieces[piece(rng)];
        // The "\0" entry is empty as a C string and += would add nothing, so the NUL byte is
        // appended as a character.
        if (*p == 0)
            s += '\0';
        else
            s += p;
    }
    return s;
}

TEST(RichTextFuzz, AnyStringParsesAndLaysOutWithinTheBox) {
    std::mt19937 rng(20240611);
    FixedMeasurer measure;
    // An icon number has at most nine digits, which fits an int. The piece "99999999999" with its
    // eleven digits must not become an icon.
    const std::regex iconTag("<sprite=[0-9]{1,9}>");
    for (int i = 0; i < 20000; ++i) {
        const std::string input = RandomRichText(rng);
        const rg::RichText spans = rg::ParseRichText(input);
        size_t length = 0;
        for (const rg::RichSpan& s : spans.spans) {
            const std::string text(spans.Text(s));
            ASSERT_FALSE(text.empty());
            if (s.kind == rg::RichSpan::Kind::Icon) {
                ASSERT_GE(s.icon, 0);
                ASSERT_TRUE(std::regex_match(text, iconTag)) << text;
                // "<sprite=" is 8 characters long and stoi stops at the closing bracket, so
                // "<sprite=12>" gives 12.
                ASSERT_EQ(std::stoi(text.substr(8)), s.icon);
            }
            length += text.size();
        }
        // Colour tags that take effect belong to no span, so the spans may hold less than the
        // input but not more.
        ASSERT_LE(length, input.size());
        if (input.find('<') == std::string::npos && !input.empty()) {
            ASSERT_EQ(spans.spans.size(), 1u);
            // Even stray bytes come through the parser unchanged. Valid UTF-8 is only required of
            // the laid-out pieces below.
            ASSERT_EQ(spans.Text(spans.spans[0]), input);
        }
        rg::TextLayoutOptions o;
        o.boxWidth = 10 + int(rng() % 200);
        o.align = rg::HorizontalAlign(rng() % 3);
        const rg::TextLayout layout = rg::LayoutText(spans, o, measure);
        for (const rg::LaidLine& line : layout.lines) {
            ASSERT_LE(line.width, std::max(o.boxWidth, 20)) << input; // one icon may be wider than a tiny box
            for (const rg::LaidPiece& p : layout.Pieces(line)) {
                const std::string_view text = layout.Text(p);
                ASSERT_EQ(rg::SanitizeUtf8(text), text) << "pieces are clean UTF-8";
                ASSERT_EQ(text.find('\n'), std::string::npos);
            }
        }
    }
}

TEST(NumberFormatFuzz, RandomValuesGiveWellFormedTexts) {
    std::mt19937_64 rng(77);
    const std::regex grouped("-?[0-9]{1,3}(,[0-9]{3})*");
    // Each part is optional, so an empty text and one without whole digits, such as ".5", match
    // too.
    const std::regex groupedFraction("-?([0-9]{1,3}(,[0-9]{3})*)?(\\.[0-9]{1,2})?");
    const std::regex n1("-?[0-9]{1,3}(,[0-9]{3})*\\.[0-9]");
    for (int i = 0; i < 20000; ++i) {
        double v;
        if (i % 2 == 0) {
            // Any 64 bits form a double, so this half can reach NaN, infinities and the extremes.
            // The other half gives more ordinary sizes: k * 2^e with k up to a million either way
            // and e from -30 to 29.
            const uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
        } else {
            v = std::ldexp(double(int64_t(rng() % 2000001) - 1000000), int(rng() % 60) - 30);
        }
        const std::string g = rg::FormatNumber(v, "#,#");
        if (!std::isfinite(v)) {
            ASSERT_TRUE(g == "NaN" || g == "Infinity" || g == "-Infinity") << g;
            continue;
        }
        ASSERT_TRUE(g.empty() || std::regex_match(g, grouped)) << v << " -> " << g;
        if (std::fabs(v) < 1e12 && !g.empty()) {
            std::string digits = g;
            std::erase(digits, ',');
            // This format keeps no decimals, so the text may be up to 0.5 away from the value. The
            // 1e-9 allows for floating-point error.
            ASSERT_LE(std::fabs(std::stod(digits) - v), 0.5 + 1e-9) << v << " -> " << g;
        }
        const std::string f = rg::FormatNumber(v, "#,#.##");
        ASSERT_TRUE(std::regex_match(f, groupedFraction)) << v << " -> " << f;
        ASSERT_TRUE(std::fabs(v) > 1e300 || std::regex_match(rg::FormatNumber(v, "N1"), n1)) << v;
        const std::string general = rg::FormatNumber(v, "");
        const double back = std::strtod(general.c_str(), nullptr);
        // The added 1e-300 keeps the bound above zero when v is 0 or so small that the product
        // vanishes.
        ASSERT_LE(std::fabs(back - v), std::fabs(v) * 1e-6 + 1e-300) << v << " -> " << general;
        // A finite double can lie beyond the float range, so the letters of "Infinity" are
        // allowed. Only the characters are checked, not their order.
        ASSERT_EQ(rg::FormatNumber(float(v), "#,#").find_first_not_of("-0123456789,NaInfinity"),
                  std::string::npos);
    }
}

TEST_F(UiTest, RandomRichTextsDrawWithTheRealFont) {
    auto* text = Box("Label", {100, 100}, {300, 200})->AddComponent<rg::Text>();
    text->fontSize = 24;
    std::mt19937 rng(99);
    rg::DrawList list;
    for (int i = 0; i < 300; ++i) {
        text->text = RandomRichText(rng);
        // The remainder 0 to 8 picks one of the nine anchors, and wrapping is off in about one
        // case of four.
        text->alignment = rg::TextAnchor(rng() % 9);
        text->wrap = rng() % 4 != 0;
        list.Clear();
        canvas->CollectDraws(list, rg::ViewInfo{});
        for (const rg::DrawCommand& c : list.Commands())
            if (c.kind == rg::DrawCommand::Text) {
                ASSERT_EQ(rg::SanitizeUtf8(c.text), c.text);
                ASSERT_FALSE(c.text.empty());
            }
    }
}

} // namespace
