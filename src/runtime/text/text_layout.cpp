#include "runtime/text/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "runtime/text/utf8.hpp"

namespace rg {
namespace {

struct Segment {
    bool isIcon = false;
    int icon = -1;
    int iconWidth = 0;
    std::string text;
    bool colored = false;
    Color color;
};

struct Token {
    enum Kind { Word, Space, Newline } kind = Word;
    std::vector<Segment> segments;
};

bool SameStyle(const Segment& a, const Segment& b) {
    return !a.isIcon && !b.isIcon && a.colored == b.colored && (!a.colored || a.color == b.color);
}

class Widths {
public:
    explicit Widths(TextMeasurer& m) : measure_(m) {}
    int Of(const std::string& text) {
        auto it = memo_.find(text);
        if (it != memo_.end()) return it->second;
        const int w = measure_.Width(text);
        memo_.emplace(text, w);
        return w;
    }

private:
    TextMeasurer& measure_;
    std::unordered_map<std::string, int> memo_;
};

// A line being filled: pieces merged by style, with their measured widths.
class LineBuilder {
public:
    void Add(const Segment& s) {
        if (!pieces_.empty() && SameStyle(pieces_.back(), s)) {
            pieces_.back().text += s.text;
            widths_.back() = -1;
            return;
        }
        pieces_.push_back(s);
        widths_.push_back(s.isIcon ? s.iconWidth : -1);
    }
    void Add(const Token& t) {
        for (const Segment& s : t.segments)
            Add(s);
    }
    int Width(Widths& w) {
        int total = 0;
        for (size_t i = 0; i < pieces_.size(); ++i) {
            if (widths_[i] < 0) widths_[i] = w.Of(pieces_[i].text);
            total += widths_[i];
        }
        return total;
    }
    bool Empty() const { return pieces_.empty(); }
    LaidLine Finish(Widths& w) {
        LaidLine line;
        int x = 0;
        Width(w);
        for (size_t i = 0; i < pieces_.size(); ++i) {
            LaidPiece p;
            p.isIcon = pieces_[i].isIcon;
            p.icon = pieces_[i].icon;
            p.text = std::move(pieces_[i].text);
            p.colored = pieces_[i].colored;
            p.color = pieces_[i].color;
            p.x = x;
            p.width = widths_[i];
            x += p.width;
            line.pieces.push_back(std::move(p));
        }
        line.width = x;
        pieces_.clear();
        widths_.clear();
        return line;
    }

private:
    std::vector<Segment> pieces_;
    std::vector<int> widths_;
};

// Splits the runs into words, spaces and line breaks; icons the sheet lacks become text.
std::vector<Token> Tokenize(const std::vector<RichSpan>& spans, TextMeasurer& measure) {
    std::vector<Token> tokens;
    auto wordSegment = [&](const Segment& s) {
        if (tokens.empty() || tokens.back().kind != Token::Word) tokens.push_back({Token::Word, {}});
        auto& segs = tokens.back().segments;
        if (!segs.empty() && SameStyle(segs.back(), s))
            segs.back().text += s.text;
        else
            segs.push_back(s);
    };
    for (const RichSpan& span : spans) {
        Segment base;
        base.colored = span.colored;
        base.color = span.color;
        if (span.kind == RichSpan::Kind::Icon) {
            const int w = measure.IconWidth(span.icon);
            if (w >= 0) {
                Segment icon = base;
                icon.isIcon = true;
                icon.icon = span.icon;
                icon.iconWidth = w;
                wordSegment(icon);
                continue;
            }
        }
        const std::string text = SanitizeUtf8(span.text);
        size_t start = 0;
        auto flushWord = [&](size_t end) {
            if (end <= start) return;
            Segment s = base;
            s.text = text.substr(start, end - start);
            wordSegment(s);
        };
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != ' ' && text[i] != '\n') continue;
            flushWord(i);
            Token t{text[i] == ' ' ? Token::Space : Token::Newline, {}};
            if (t.kind == Token::Space) {
                Segment s = base;
                s.text.assign(1, ' ');
                t.segments.push_back(s);
            }
            tokens.push_back(std::move(t));
            start = i + 1;
        }
        flushWord(text.size());
    }
    return tokens;
}

// The single characters (code points) and icons of a word.
std::vector<Segment> Characters(const Token& word) {
    std::vector<Segment> out;
    for (const Segment& s : word.segments) {
        if (s.isIcon) {
            out.push_back(s);
            continue;
        }
        for (size_t i = 0; i < s.text.size();) {
            size_t n = std::max<size_t>(1, Utf8SequenceLength(s.text, i));
            Segment c = s;
            c.text = s.text.substr(i, n);
            out.push_back(std::move(c));
            i += n;
        }
    }
    return out;
}

class Layouter {
public:
    Layouter(const TextLayoutOptions& o, TextMeasurer& m) : options_(o), widths_(m) {}

    void Word(const Token& word) {
        LineBuilder candidate = line_;
        for (const Token& s : spaces_)
            candidate.Add(s);
        candidate.Add(word);
        if (!options_.wrap || candidate.Width(widths_) <= options_.boxWidth) {
            line_ = std::move(candidate);
            spaces_.clear();
            return;
        }
        spaces_.clear();
        if (!line_.Empty()) EndLine();
        LineBuilder alone;
        alone.Add(word);
        if (alone.Width(widths_) <= options_.boxWidth) {
            line_ = std::move(alone);
            return;
        }
        for (const Segment& c : Characters(word)) {
            LineBuilder next = line_;
            next.Add(c);
            if (!line_.Empty() && next.Width(widths_) > options_.boxWidth) {
                EndLine();
                next = LineBuilder();
                next.Add(c);
            }
            line_ = std::move(next);
        }
    }
    void Space(const Token& space) { spaces_.push_back(space); }
    void Newline() {
        // Spaces that end a paragraph stay (a text field shows them) as far as they fit.
        for (const Token& s : spaces_) {
            LineBuilder next = line_;
            next.Add(s);
            if (options_.wrap && next.Width(widths_) > options_.boxWidth) break;
            line_ = std::move(next);
        }
        spaces_.clear();
        EndLine();
    }
    TextLayout Finish(int lineHeight) {
        if (!line_.Empty() || !spaces_.empty() || !lines_.empty()) Newline();
        TextLayout out;
        out.lineHeight = lineHeight;
        // Line spacing from 0 (lines on top of each other) to 100 line heights; NaN reads as 1.
        const double spacing =
            std::isnan(options_.lineSpacing) ? 1.0 : std::clamp(double(options_.lineSpacing), 0.0, 100.0);
        const int step = int(std::lround(double(lineHeight) * spacing));
        for (size_t i = 0; i < lines_.size(); ++i) {
            LaidLine& l = lines_[i];
            l.y = int(i) * step;
            const int room = options_.boxWidth - l.width;
            if (options_.align == HorizontalAlign::Center)
                l.x = room / 2;
            else if (options_.align == HorizontalAlign::Right)
                l.x = room;
            out.width = std::max(out.width, l.width);
        }
        if (!lines_.empty()) out.height = lines_.back().y + lineHeight;
        out.lines = std::move(lines_);
        return out;
    }

private:
    void EndLine() { lines_.push_back(line_.Finish(widths_)); }

    const TextLayoutOptions& options_;
    Widths widths_;
    LineBuilder line_;
    std::vector<Token> spaces_;
    std::vector<LaidLine> lines_;
};

} // namespace

TextLayout LayoutText(const std::vector<RichSpan>& spans, const TextLayoutOptions& options,
                      TextMeasurer& measure) {
    Layouter layout(options, measure);
    for (const Token& t : Tokenize(spans, measure)) {
        if (t.kind == Token::Word)
            layout.Word(t);
        else if (t.kind == Token::Space)
            layout.Space(t);
        else
            layout.Newline();
    }
    return layout.Finish(measure.LineHeight());
}

} // namespace rg
