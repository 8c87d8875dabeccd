#include <string>

#include <gtest/gtest.h>

#include "fixed_measurer.hpp"
#include "runtime/text/color_text.hpp"
#include "runtime/text/rich_text.hpp"
#include "runtime/text/text_layout.hpp"

namespace {

// Spans as text: plain runs as they are, coloured runs as [RRGGBB:text], icons as {N}.
std::string Describe(const rg::RichText& text) {
    std::string out;
    for (const rg::RichSpan& s : text.spans) {
        // Icons are tested first, so an icon inside a colour tag shows as {1} and its colour does
        // not appear in the result.
        if (s.kind == rg::RichSpan::Kind::Icon)
            out.append("{").append(std::to_string(s.icon)).append("}");
        else if (s.colored)
            out.append("[").append(rg::ColorToHex(s.color)).append(":").append(text.Text(s)).append("]");
        else
            out.append(text.Text(s));
        // The bar ends every span and makes the splits visible: \"<b>bold</b>|\" is one span,
        // \"<|{2}|>|\" is three.
        out += "|";
    }
    return out;
}

TEST(RichText, ParsesTheGamesTagsAndLeavesEverythingElseLiteral) {
    struct Case {
        const char* input;
        const char* spans;
    };
    // A tag counts only when it is complete and well formed: a colour needs # and six hex digits,
    // and a sprite a plain number that is not too long. Anything else stays in the text and joins
    // the run around it.
    const Case cases[] = {
        {"1,234<sprite=0>", "1,234|{0}|"},
        {"0 <sprite=2> 0 <sprite=3>", "0 |{2}| 0 |{3}|"},
        {"<color=#6600FF>5</color>", "[6600FF:5]|"},
        {"Damage: <color=#6600FF>12.5</color>\n", "Damage: |[6600FF:12.5]|\n|"},
        {"<color=#ff00ff>lower</color>", "[FF00FF:lower]|"},
        // nesting: the inner colour ends at its own closing tag
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d", "[FF0000:a]|[00FF00:b]|[FF0000:c]|d|"},
        {"<color=#FF0000><sprite=1></color>", "{1}|"},
        // an unclosed colour lasts to the end
        {"<color=#FF0000>open", "[FF0000:open]|"},
        // unknown, malformed and unterminated tags are text
        {"<b>bold</b>", "<b>bold</b>|"},
        {"<sprite=x>", "<sprite=x>|"},
        {"<sprite=>", "<sprite=>|"},
        {"<sprite=0", "<sprite=0|"},
        {"<sprite=-1>", "<sprite=-1>|"},
        {"<sprite=1234567890>", "<sprite=1234567890>|"},
        {"<color=red>x</color>", "<color=red>x</color>|"},
        {"<color=#12345>x", "<color=#12345>x|"},
        {"<color=#GG0000>x", "<color=#GG0000>x|"},
        {"<color=#FF0000", "<color=#FF0000|"},
        {"</color>stray", "</color>stray|"},
        {"<<sprite=2>>", "<|{2}|>|"},
        {"a < b > c", "a < b > c|"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(rg::ParseRichText(c.input)), c.spans) << c.input;
    // PlainText does no parsing, so even a valid tag stays as text.
    EXPECT_EQ(Describe(rg::PlainText("<sprite=0>")), "<sprite=0>|");
}

// Writes each line as its x, a colon, its content and a slash. An empty line still shows as
// \"0:/\", whereas a layout without lines gives an empty string.
std::string Lines(const rg::TextLayout& layout) {
    std::string out;
    for (const rg::LaidLine& line : layout.lines) {
        out.append(std::to_string(line.x)).append(":");
        for (const rg::LaidPiece& p : layout.Pieces(line)) {
            if (p.isIcon)
                out.append("{").append(std::to_string(p.icon)).append("}");
            else
                out.append(layout.Text(p));
        }
        out.append("/");
    }
    return out;
}

TEST(TextLayout, BreaksAndAlignsLines) {
    struct Case {
        const char* text;
        // A box of 75 holds seven characters, so \"aaa bbb\" fits with 5 pixels to spare: x is 0
        // on the left, 5 on the right and 2 in the centre, where the half pixel is dropped.
        int box;
        bool wrap;
        rg::HorizontalAlign align;
        const char* lines; // "x:content/" per line
    };
    using A = rg::HorizontalAlign;
    // A word longer than the box is cut where it is full, and spaces at a break vanish while
    // leading ones stay. In the icon case, \"cost 1,234\" alone is 100 wide and would fit into
    // 110; the icon makes it 120, so the whole word moves down.
    const Case cases[] = {
        {"aaa bbb ccc", 75, true, A::Left, "0:aaa bbb/0:ccc/"},
        {"aaa bbb ccc", 75, true, A::Center, "2:aaa bbb/22:ccc/"},
        {"aaa bbb ccc", 75, true, A::Right, "5:aaa bbb/45:ccc/"},
        {"aaa bbb ccc", 75, false, A::Left, "0:aaa bbb ccc/"},
        {"abcdefghijkl", 50, true, A::Left, "0:abcde/0:fghij/0:kl/"},
        {"a\n\nb", 100, true, A::Left, "0:a/0:/0:b/"},
        {"end\n", 100, true, A::Left, "0:end/0:/"},
        {"  lead", 100, true, A::Left, "0:  lead/"},
        {"x      y", 30, true, A::Left, "0:x/0:y/"},
        // an icon is part of the word it touches
        {"cost 1,234<sprite=0>", 110, true, A::Left, "0:cost/0:1,234{0}/"},
        {"<sprite=0><sprite=2>", 100, true, A::Right, "60:{0}{2}/"},
        // an icon the sheet does not have is drawn as its tag
        {"<sprite=7>", 200, true, A::Left, "0:<sprite=7>/"},
        {"", 100, true, A::Left, ""},
    };
    FixedMeasurer measure;
    // Also through one parse, layouter and layout kept from case to case, as a text does.
    rg::RichText parsed;
    // These live outside the loop on purpose: anything left over from a longer case would show up
    // in a shorter one that follows.
    rg::TextLayouter layouter;
    rg::TextLayout reused;
    for (const Case& c : cases) {
        rg::TextLayoutOptions o;
        o.boxWidth = c.box;
        o.wrap = c.wrap;
        o.align = c.align;
        const rg::TextLayout layout = rg::LayoutText(rg::ParseRichText(c.text), o, measure);
        EXPECT_EQ(Lines(layout), c.lines) << c.text << " in " << c.box;
        rg::ParseRichText(c.text, parsed);
        layouter.Lay(parsed, o, measure, reused);
        EXPECT_EQ(Lines(reused), c.lines) << c.text << " in " << c.box << ", buffers reused";
        // Lines does not print the overall size, so it is compared here.
        EXPECT_EQ(reused.width, layout.width);
        EXPECT_EQ(reused.height, layout.height);
    }
}

TEST(TextLayout, PiecesKeepTheirColoursPlacesAndLineHeights) {
    FixedMeasurer measure;
    rg::TextLayoutOptions o;
    o.boxWidth = 400;
    o.lineSpacing = 1.5f;
    const rg::TextLayout layout =
        rg::LayoutText(rg::ParseRichText("ab<color=#00FF00>cd<sprite=3>e</color>f\nsecond"), o, measure);
    ASSERT_EQ(layout.lines.size(), 2u);
    const auto pieces = layout.Pieces(layout.lines[0]);
    ASSERT_EQ(pieces.size(), 5u);
    // Each piece starts where the one before it ends: 0 + 20, + 20, + 20 for the icon, + 10 for
    // \"e\", which puts \"f\" at 70.
    const int xs[] = {0, 20, 40, 60, 70};
    const int widths[] = {20, 20, 20, 10, 10};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(pieces[i].x, xs[i]) << i;
        EXPECT_EQ(pieces[i].width, widths[i]) << i;
    }
    EXPECT_TRUE(pieces[2].isIcon);
    EXPECT_TRUE(pieces[1].colored && pieces[3].colored);
    EXPECT_FALSE(pieces[4].colored);
    EXPECT_EQ(layout.lines[0].width, 80);
    // Line spacing stretches the step to the next line, 20 x 1.5 = 30. The last line adds only its
    // plain height, so the total is 30 + 20 = 50.
    EXPECT_EQ(layout.lines[1].y, 30);
    EXPECT_EQ(layout.height, 50);
    // The widest line sets the width: 80 for the first against 60 for \"second\".
    EXPECT_EQ(layout.width, 80);
}

} // namespace
