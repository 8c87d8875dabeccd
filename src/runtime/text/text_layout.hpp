#pragma once
#include <string>
#include <vector>

#include "runtime/color.hpp"
#include "runtime/text/rich_text.hpp"

namespace rg {

enum class HorizontalAlign { Left, Center, Right };

// What the layout needs to know of a font at one pixel size (and of the icon sheet).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of one line of UTF-8 text, as it will be drawn.
    virtual int Width(const std::string& utf8) = 0;
    virtual int LineHeight() = 0;
    // Width of icon N drawn at the line's height; negative when the sheet has no such icon
    // (its tag is then drawn as text).
    virtual int IconWidth(int icon) = 0;
};

// One piece of a laid-out line: text in one colour, drawn as one command, or an icon.
struct LaidPiece {
    bool isIcon = false;
    int icon = -1;
    std::string text;
    bool colored = false;
    Color color;
    int x = 0; // from the line's left end, pixels
    int width = 0;
};

struct LaidLine {
    std::vector<LaidPiece> pieces;
    int width = 0;
    int x = 0; // left end from the box's left edge, by the alignment
    int y = 0; // top from the block's top, downwards
};

struct TextLayout {
    std::vector<LaidLine> lines;
    int width = 0;  // the widest line
    int height = 0; // from the first line's top to the last line's bottom
    int lineHeight = 0;
};

struct TextLayoutOptions {
    int boxWidth = 0; // pixels; lines are aligned in it and, when wrapping, broken to it
    bool wrap = true;
    HorizontalAlign align = HorizontalAlign::Left;
    float lineSpacing = 1; // times the line height, from one line's top to the next (0..100)
};

// Lays out rich-text runs: explicit line breaks, then (when wrapping) breaks at spaces so
// that no line is wider than the box; a word wider than the box is broken between
// characters. Spaces at a wrap point are dropped; those that end a paragraph are kept as
// far as they fit. Widths are measured on the exact text of each piece, so the drawn
// pieces sit where the layout says. Invalid UTF-8 and control characters are cleaned
// first (see SanitizeUtf8).
TextLayout LayoutText(const std::vector<RichSpan>& spans, const TextLayoutOptions& options,
                      TextMeasurer& measure);

} // namespace rg
