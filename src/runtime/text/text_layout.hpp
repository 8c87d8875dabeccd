#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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
    virtual int Width(std::string_view utf8) = 0;
    virtual int LineHeight() = 0;
    // Width of icon N drawn at the line's height; negative when the sheet has no such icon
    // (its tag is then drawn as text).
    virtual int IconWidth(int icon) = 0;
};

// One piece of a laid-out line: text in one colour, drawn as one command, or an icon. Its
// characters are a stretch of the TextLayout's `chars`.
struct LaidPiece {
    bool isIcon = false;
    int icon = -1;
    uint32_t begin = 0, length = 0; // in TextLayout::chars (nothing for an icon)
    bool colored = false;
    Color color;
    int x = 0; // from the line's left end, pixels
    int width = 0;
};

struct LaidLine {
    uint32_t firstPiece = 0, pieceCount = 0; // in TextLayout::pieces
    int width = 0;
    int x = 0; // left end from the box's left edge, by the alignment
    int y = 0; // top from the block's top, downwards
};

struct TextLayout {
    std::string chars;             // the cleaned text the pieces are cut from
    std::vector<LaidPiece> pieces; // every line's, line after line
    std::vector<LaidLine> lines;
    int width = 0;  // the widest line
    int height = 0; // from the first line's top to the last line's bottom
    int lineHeight = 0;

    std::span<const LaidPiece> Pieces(const LaidLine& line) const {
        return {pieces.data() + line.firstPiece, line.pieceCount};
    }
    std::string_view Text(const LaidPiece& p) const {
        return std::string_view(chars).substr(p.begin, p.length);
    }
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
//
// A layouter keeps its working buffers, and Lay reuses those of the layout it fills, so
// that a text laid out again every frame does not touch the heap once they are grown.
class TextLayouter {
public:
    void Lay(const RichText& text, const TextLayoutOptions& options, TextMeasurer& measure, TextLayout& out);

private:
    // A stretch of one style in `chars`, or an icon.
    struct Segment {
        bool isIcon = false;
        int icon = -1;
        int iconWidth = 0;
        uint32_t begin = 0, length = 0;
        bool colored = false;
        Color color;
    };
    // A word, a space or a line break: segments [first, first + count) of segments_.
    struct Token {
        enum Kind { Word, Space, Newline } kind = Word;
        uint32_t first = 0, count = 0;
    };
    // A line being filled: pieces merged by style; width -1 until measured.
    struct Line {
        std::vector<LaidPiece> pieces;
        void Clear() { pieces.clear(); }
        bool Empty() const { return pieces.empty(); }
        void Add(const Segment& s);
        void Add(const TextLayouter& l, const Token& t);
    };

    void Tokenize(const RichText& text);
    bool Fits(uint32_t first, uint32_t end);
    void Word(const Token& word);
    void Newline();
    int Width(Line& line);
    void EndLine();
    void Finish();

    const TextLayoutOptions* options_ = nullptr;
    TextMeasurer* measure_ = nullptr;
    TextLayout* out_ = nullptr;
    std::vector<Segment> segments_;
    std::vector<Token> tokens_;
    std::vector<uint32_t> spaces_; // tokens of the spaces since the last word
    std::vector<Segment> characters_;
    Line line_, next_;
};

// A layout made by a layouter of its own (tests, one-off texts).
TextLayout LayoutText(const RichText& text, const TextLayoutOptions& options, TextMeasurer& measure);

} // namespace rg
