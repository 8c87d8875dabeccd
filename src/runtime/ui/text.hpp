#pragma once
#include <string>
#include <string_view>

#include "runtime/text/text_layout.hpp"
#include "runtime/ui/graphic.hpp"
#include "runtime/ui/ui_enums.hpp"

namespace rg {

// A text drawn in the object's rectangle. `fontSize` is in canvas units (it is drawn at
// fontSize x the canvas scale, in whole pixels, and laid out at that size, so what is
// measured is what is drawn). With `richText` the game's tags are read (see ParseRichText):
// "<sprite=N>" draws icon N of the canvas's icon sheet at the line's height, and
// "<color=#RRGGBB>" colours a part (its alpha is the text's). Lines break at "\n" and,
// with `wrap`, at spaces to fit the rectangle's width; a text taller than its rectangle
// is drawn beyond it.
class Text final : public Graphic {
public:
    std::string text;
    std::string font; // content path of a TTF; empty: the default font
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;

    const std::string& GetText() const { return text; }
    // Copied into the text's own buffer, which keeps its memory from one text to the next.
    void SetText(std::string_view t) { text.assign(t); }
    // A text field shows its caret after the last character.
    void SetCaretVisible(bool on) { caretVisible_ = on; }

    void Draw(UiDrawContext& context, const UiNode& node) override;

    // The layout drawn last (pixels); for tests and for fitting.
    const TextLayout& LastLayout() const { return layout_; }

private:
    struct LayoutKey {
        std::string text, font;
        int pixelSize = 0, boxWidth = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true, richText = true;
        float lineSpacing = 1;
        const void* canvas = nullptr;
        bool Matches(const Text& t, int size, int width, const void* c) const {
            return pixelSize == size && boxWidth == width && canvas == c && alignment == t.alignment &&
                   wrap == t.wrap && richText == t.richText && lineSpacing == t.lineSpacing &&
                   text == t.text && font == t.font;
        }
    };

    LayoutKey key_;
    bool haveLayout_ = false;
    // Parsed, laid out, and the buffers to do it again: a text that changes every frame
    // (a score, a timer) is laid out without touching the heap.
    RichText rich_;
    TextLayouter layouter_;
    TextLayout layout_;
    bool caretVisible_ = false;
};

} // namespace rg
