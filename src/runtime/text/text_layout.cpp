/*
 * Breaks a rich text into lines that fit a box and places their pieces. The runs are first cut
 * into words, spaces and line breaks over cleaned characters stored in the result. Each paragraph
 * is then tried as one line, and if that fails it is filled word by word. line_ holds the line
 * being filled, next_ is the trial copy swapped in when it fits, and spaces_ holds the spaces
 * whose place depends on the next word. Vertical positions and alignment come last, when all lines
 * are known.
 */
#include "runtime/text/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/text/utf8.hpp"

namespace rg {
namespace {

// Text of one style that goes on where `last` ends joins it (pieces of a line, segments of
// a word); an icon stands alone.
template <class Last, class Next>
bool Continues(const Last& last, const Next& next) {
    // The characters must also touch in the buffer, because a piece is one stretch given by begin
    // and length.
    return !last.isIcon && !next.isIcon && last.colored == next.colored &&
           (!next.colored || last.color == next.color) && last.begin + last.length == next.begin;
}

} // namespace

// ---------------------------------------------------------------- lines being filled

void TextLayouter::Line::Add(const Segment& s) {
    if (!pieces.empty() && Continues(pieces.back(), s)) {
        pieces.back().length += s.length;
        // A width of -1 means not measured. The joined text is measured anew as a whole, since
        // kerning can make it differ from the sum of its parts.
        pieces.back().width = -1;
        return;
    }
    LaidPiece& p = pieces.emplace_back();
    p.isIcon = s.isIcon;
    p.icon = s.icon;
    p.begin = s.begin;
    p.length = s.length;
    p.colored = s.colored;
    p.color = s.color;
    p.width = s.isIcon ? s.iconWidth : -1;
}

void TextLayouter::Line::Add(const TextLayouter& l, const Token& t) {
    for (uint32_t i = t.first; i < t.first + t.count; ++i)
        Add(l.segments_[i]);
}

int TextLayouter::Width(Line& line) {
    int total = 0;
    for (LaidPiece& p : line.pieces) {
        // Measured widths stay in the pieces, so a trial line copied from line_ measures just the
        // pieces that are new or have grown.
        if (p.width < 0) p.width = measure_->Width(out_->Text(p));
        total += p.width;
    }
    return total;
}

// ---------------------------------------------------------------- words, spaces, breaks

// Splits the runs into words, spaces and line breaks over the cleaned characters; icons the
// sheet lacks become text.
void TextLayouter::Tokenize(const RichText& text) {
    std::string& chars = out_->chars;
    chars.clear();
    segments_.clear();
    tokens_.clear();
    // Adds to the open word or starts one. A change of colour starts a new segment but not a new
    // word, so a word half red and half white is not split at the colour change.
    const auto wordSegment = [&](const Segment& s) {
        if (tokens_.empty() || tokens_.back().kind != Token::Word)
            tokens_.push_back({Token::Word, uint32_t(segments_.size()), 0});
        Token& word = tokens_.back();
        if (word.count > 0 && Continues(segments_.back(), s)) {
            segments_.back().length += s.length;
            return;
        }
        segments_.push_back(s);
        ++word.count;
    };
    for (const RichSpan& span : text.spans) {
        Segment base;
        base.colored = span.colored;
        base.color = span.color;
        base.begin = uint32_t(chars.size());
        if (span.kind == RichSpan::Kind::Icon) {
            const int w = measure_->IconWidth(span.icon);
            // A negative width means the sheet has no such icon; the code then falls through and
            // lays out the tag's characters as text.
            if (w >= 0) {
                Segment icon = base;
                icon.isIcon = true;
                icon.icon = span.icon;
                icon.iconWidth = w;
                wordSegment(icon);
                continue;
            }
        }
        AppendSanitizedUtf8(text.Text(span), chars);
        size_t start = base.begin;
        const auto flushWord = [&](size_t end) {
            // Nothing lies between two neighbouring separators, so no empty word is made.
            if (end <= start) return;
            Segment s = base;
            s.begin = uint32_t(start);
            s.length = uint32_t(end - start);
            wordSegment(s);
        };
        for (size_t i = start; i < chars.size(); ++i) {
            if (chars[i] != ' ' && chars[i] != '\n') continue;
            flushWord(i);
            if (chars[i] == ' ') {
                // Each space is a token of its own, so Newline can keep as many as fit. "a b"
                // followed by a line break gives Word, Space, Word, Newline.
                tokens_.push_back({Token::Space, uint32_t(segments_.size()), 1});
                Segment s = base;
                s.begin = uint32_t(i);
                s.length = 1;
                segments_.push_back(s);
            } else {
                tokens_.push_back({Token::Newline, uint32_t(segments_.size()), 0});
            }
            start = i + 1;
        }
        flushWord(chars.size());
    }
}

void TextLayouter::Word(const Token& word) {
    const TextLayoutOptions& o = *options_;
    next_.pieces = line_.pieces; // copied into the buffer next_ keeps
    for (uint32_t s : spaces_)
        next_.Add(*this, tokens_[s]);
    next_.Add(*this, word);
    // Without wrapping nothing is measured here; EndLine does it later.
    if (!o.wrap || Width(next_) <= o.boxWidth) {
        std::swap(line_, next_);
        spaces_.clear();
        return;
    }
    // The line breaks here, so the waiting spaces are dropped and appear on neither line.
    spaces_.clear();
    if (!line_.Empty()) EndLine();
    next_.Clear();
    next_.Add(*this, word);
    if (Width(next_) <= o.boxWidth) {
        std::swap(line_, next_);
        return;
    }
    // Wider than the box on its own: broken between its characters (code points) and icons.
    characters_.clear();
    for (uint32_t i = word.first; i < word.first + word.count; ++i) {
        const Segment& s = segments_[i];
        if (s.isIcon) {
            characters_.push_back(s);
            continue;
        }
        const std::string_view text = std::string_view(out_->chars).substr(s.begin, s.length);
        for (size_t at = 0; at < text.size();) {
            // At least one byte is taken, so the loop moves on whatever length is reported.
            const size_t n = std::max<size_t>(1, Utf8SequenceLength(text, at));
            Segment& c = characters_.emplace_back(s);
            c.begin = s.begin + uint32_t(at);
            c.length = uint32_t(n);
            at += n;
        }
    }
    for (const Segment& c : characters_) {
        next_.pieces = line_.pieces;
        next_.Add(c);
        // A character wider than the box still gets a line of its own, because an empty line is
        // never ended here. With a box of 25 and characters of 10, "abcde" gives "ab" and "cd",
        // and "e" stays in line_ for the next word to join.
        if (!line_.Empty() && Width(next_) > o.boxWidth) {
            EndLine();
            next_.Clear();
            next_.Add(c);
        }
        std::swap(line_, next_);
    }
}

// A paragraph (tokens [first, end), up to a line break) that fits the box whole is one
// line: word by word it would have been the same, each line longer than the one before.
// Measured once, not once per word.
bool TextLayouter::Fits(uint32_t first, uint32_t end) {
    // An empty paragraph is left to Newline, which gives it an empty line. The swap below replaces
    // line_, so line_ and spaces_ must be empty when a paragraph starts.
    if (!options_->wrap || first == end) return false;
    next_.Clear();
    for (uint32_t i = first; i < end; ++i)
        next_.Add(*this, tokens_[i]);
    if (Width(next_) > options_->boxWidth) return false;
    std::swap(line_, next_);
    return true;
}

void TextLayouter::Newline() {
    // Spaces that end a paragraph stay (a text field shows them) as far as they fit.
    for (uint32_t s : spaces_) {
        next_.pieces = line_.pieces;
        next_.Add(*this, tokens_[s]);
        // The first space that does not fit ends the loop, and the rest are dropped.
        if (options_->wrap && Width(next_) > options_->boxWidth) break;
        std::swap(line_, next_);
    }
    spaces_.clear();
    EndLine();
}

void TextLayouter::EndLine() {
    // Fills in the widths still at -1; the x positions below are running sums of them.
    Width(line_);
    TextLayout& out = *out_;
    LaidLine& line = out.lines.emplace_back();
    line.firstPiece = uint32_t(out.pieces.size());
    line.pieceCount = uint32_t(line_.pieces.size());
    int x = 0;
    for (LaidPiece p : line_.pieces) {
        p.x = x;
        x += p.width;
        out.pieces.push_back(p);
    }
    line.width = x;
    line_.Clear();
}

void TextLayouter::Finish() {
    TextLayout& out = *out_;
    // The last paragraph has no line break token to end it. Text ending in a line break gets one
    // more, empty line, while empty text gets none.
    if (!line_.Empty() || !spaces_.empty() || !out.lines.empty()) Newline();
    const int lineHeight = measure_->LineHeight();
    out.lineHeight = lineHeight;
    // Line spacing from 0 (lines on top of each other) to 100 line heights; NaN reads as 1.
    const double spacing =
        std::isnan(options_->lineSpacing) ? 1.0 : std::clamp(double(options_->lineSpacing), 0.0, 100.0);
    // The step is rounded once, so lines are evenly spaced: height 20 and spacing 1.5 put three
    // lines at 0, 30 and 60, for a total height of 80.
    const int step = int(std::lround(double(lineHeight) * spacing));
    for (size_t i = 0; i < out.lines.size(); ++i) {
        LaidLine& l = out.lines[i];
        l.y = int(i) * step;
        // Negative for a line wider than the box, which then starts left of it: 120 centred in 100
        // gives x = -10.
        const int room = options_->boxWidth - l.width;
        if (options_->align == HorizontalAlign::Center)
            l.x = room / 2;
        else if (options_->align == HorizontalAlign::Right)
            l.x = room;
        out.width = std::max(out.width, l.width);
    }
    if (!out.lines.empty()) out.height = out.lines.back().y + lineHeight;
}

// ---------------------------------------------------------------- the whole

void TextLayouter::Lay(const RichText& text, const TextLayoutOptions& options, TextMeasurer& measure,
                       TextLayout& out) {
    // These pointers are borrowed for the length of the call and reset at its end; the helper
    // methods use them, so they work only inside Lay.
    options_ = &options;
    measure_ = &measure;
    out_ = &out;
    out.pieces.clear();
    out.lines.clear();
    out.width = out.height = out.lineHeight = 0;
    line_.Clear();
    spaces_.clear();
    Tokenize(text);
    for (uint32_t first = 0; first < tokens_.size();) {
        uint32_t end = first;
        while (end < tokens_.size() && tokens_[end].kind != Token::Newline)
            ++end;
        if (!Fits(first, end))
            for (uint32_t i = first; i < end; ++i) {
                if (tokens_[i].kind == Token::Word)
                    Word(tokens_[i]);
                else
                    spaces_.push_back(i);
            }
        if (end < tokens_.size()) Newline();
        // Skips the line break token itself.
        first = end + 1;
    }
    Finish();
    options_ = nullptr;
    measure_ = nullptr;
    out_ = nullptr;
}

TextLayout LayoutText(const RichText& text, const TextLayoutOptions& options, TextMeasurer& measure) {
    // This layouter's buffers die with the call; repeated layouts can keep one TextLayouter and
    // call Lay to reuse them.
    TextLayouter layouter;
    TextLayout out;
    layouter.Lay(text, options, measure, out);
    return out;
}

} // namespace rg
