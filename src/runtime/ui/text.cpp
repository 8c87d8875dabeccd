/*
 * Lays out a string at the pixel size it will have on screen and adds its text pieces, icons and
 * caret to the draw list. Draw finds that size from the transforms, lays the text out again only
 * when the key of its inputs no longer matches, then places the kept lines in the box by the
 * alignment's row. FontMeasurer gives the layouter its sizes from the font library and the
 * canvas's icons. Positions are screen pixels with y pointing up, so lines go down from the top.
 */
#include "runtime/ui/text.hpp"
#include "runtime/field_traits.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/render/draw_list.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/text/font_library.hpp"
#include "runtime/text/rich_text.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_tree.hpp"

namespace rg {

RG_REGISTER_TYPE(Text, "Text") {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing);
}

namespace {

// Texts are drawn between 1 and this many pixels high; larger sizes in content are capped.
constexpr int kMaxPixelSize = 512;

// Holds references to the font name and the canvas, so it must not outlive the Draw call that
// makes it.
class FontMeasurer final : public TextMeasurer {
public:
    FontMeasurer(FontLibrary& fonts, const std::string& font, int pixelSize, Canvas& canvas)
        : fonts_(fonts), font_(font), size_(pixelSize), canvas_(canvas) {}
    int Width(std::string_view text) override { return fonts_.Measure(font_, size_, text).x; }
    int LineHeight() override { return fonts_.LineHeight(font_, size_); }
    int IconWidth(int icon) override {
        const Sprite* s = canvas_.Icon(icon);
        if (!s || s->rect.w <= 0) return -1;
        // The icon takes the line's height and keeps its proportions: a 64x32 sprite in a line of
        // 20 is 40 wide.
        return int(std::lround(double(LineHeight()) * s->rect.z / s->rect.w));
    }

private:
    FontLibrary& fonts_;
    const std::string& font_;
    int size_;
    Canvas& canvas_;
};

HorizontalAlign Horizontal(TextAnchor a) {
    // The anchors are numbered row by row, so the remainder is the column and the quotient, used
    // in Draw, is the row: MiddleRight is 5, giving column 2 and row 1.
    switch (int(a) % 3) {
    case 1:
        return HorizontalAlign::Center;
    case 2:
        return HorizontalAlign::Right;
    default:
        return HorizontalAlign::Left;
    }
}

void AddIcon(UiDrawContext& ctx, const Sprite& icon, glm::vec2 lowerLeft, glm::vec2 size, Color color,
             glm::vec4 clip) {
    const glm::vec2 image(ctx.renderer.ImageSize(icon.image));
    if (image.x <= 0 || image.y <= 0) return;
    const glm::vec4 r(icon.rect);
    const glm::vec2 corners[4] = {lowerLeft, lowerLeft + glm::vec2(0, size.y), lowerLeft + size,
                                  lowerLeft + glm::vec2(size.x, 0)};
    // The sprite's y counts from the image's top, so the smaller v belongs to the upper corners. A
    // 32x32 sprite at (64, 0) in a 256x256 image spans u 0.25..0.375 and v 0..0.125.
    const float u0 = r.x / image.x, u1 = (r.x + r.z) / image.x, vTop = r.y / image.y,
                vBottom = (r.y + r.w) / image.y;
    const glm::vec2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    ctx.list.AddQuad(ctx.sortKey, icon.image, corners, uvs, color, clip);
}

} // namespace

void Text::Draw(UiDrawContext& ctx, const UiNode& node) {
    const Color c = DrawnColor(node.alpha);
    if (c.a <= 0) return;
    // Screen pixels per canvas unit, from the whole chain of transforms down to this object.
    const glm::mat4 m = ctx.canvas.WorldToScreen() * GetTransform().LocalToWorld();
    // The length of the transformed y axis is the vertical scale, also under rotation. Font size
    // 32 at scale 1.5 is drawn at 48 pixels; at scale 20 the 640 is capped to 512.
    const float scaleY = glm::length(glm::vec2(m[1]));
    const int pixelSize = std::min(kMaxPixelSize, int(std::lround(float(fontSize) * scaleY)));
    if (pixelSize < 1) return;

    glm::vec2 lo = node.corners[0], hi = node.corners[0];
    for (const glm::vec2& p : node.corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const int boxWidth = int(std::lround(hi.x - lo.x));
    // Colour and tint are not part of the key: they are applied while drawing, so a fading text
    // keeps its layout.
    if (!haveLayout_ || !key_.Matches(*this, pixelSize, boxWidth, &ctx.canvas)) {
        // Assigned field by field, so that the key's strings keep their buffers.
        key_.text.assign(text);
        key_.font.assign(font);
        key_.pixelSize = pixelSize;
        key_.boxWidth = boxWidth;
        key_.alignment = alignment;
        key_.wrap = wrap;
        key_.richText = richText;
        key_.lineSpacing = lineSpacing;
        key_.canvas = &ctx.canvas;
        FontMeasurer measure(ctx.fonts, font, pixelSize, ctx.canvas);
        TextLayoutOptions options;
        options.boxWidth = boxWidth;
        options.wrap = wrap;
        options.align = Horizontal(alignment);
        options.lineSpacing = lineSpacing;
        if (richText)
            ParseRichText(text, rich_);
        else
            PlainText(text, rich_);
        layouter_.Lay(rich_, options, measure, layout_);
        haveLayout_ = true;
    }

    const int row = int(alignment) / 3;
    // With a box from 0 to 100 and a layout 40 high, the top is 100 for the upper row, 70 for the
    // middle and 40 for the lower.
    float top = hi.y;
    if (row == 1)
        top = hi.y - ((hi.y - lo.y) - float(layout_.height)) * 0.5f;
    else if (row == 2)
        top = lo.y + float(layout_.height);
    top = std::round(top);
    const float lineHeight = float(layout_.lineHeight);
    for (const LaidLine& line : layout_.lines) {
        const float lineTop = top - float(line.y);
        const float left = std::round(lo.x) + float(line.x);
        for (const LaidPiece& piece : layout_.Pieces(line)) {
            const float x = left + float(piece.x);
            if (piece.isIcon) {
                // Icons take only the text's alpha, not its colour; one without a sprite leaves
                // its space empty.
                if (const Sprite* icon = ctx.canvas.Icon(piece.icon))
                    AddIcon(ctx, *icon, {x, lineTop - lineHeight}, {float(piece.width), lineHeight},
                            Color(1, 1, 1, c.a), node.clip);
                continue;
            }
            Color pc = c;
            // A tag's colour replaces the text's own but is still multiplied by the tint, so the
            // state colour of a control reaches coloured parts too.
            if (piece.colored) {
                const Color tint = Tint();
                pc = {piece.color.r * tint.r, piece.color.g * tint.g, piece.color.b * tint.b, c.a};
            }
            ctx.list.AddText(ctx.sortKey, font, pixelSize, layout_.Text(piece), {x, lineTop}, pc, node.clip);
        }
    }
    if (caretVisible_) {
        // After the last line's end, or where an empty line would start.
        float x = std::round(lo.x), lineTop = top;
        if (!layout_.lines.empty()) {
            const LaidLine& last = layout_.lines.back();
            x += float(last.x + last.width);
            lineTop = top - float(last.y);
        } else {
            const float room = hi.x - lo.x;
            x += Horizontal(alignment) == HorizontalAlign::Center  ? room * 0.5f
                 : Horizontal(alignment) == HorizontalAlign::Right ? room
                                                                   : 0.0f;
            const float height = float(ctx.fonts.LineHeight(font, pixelSize));
            // The middle row centres one line: in a box of 0..100 with height 20 the caret's top
            // is 60 and its bottom 40.
            lineTop = row == 0 ? hi.y : row == 1 ? std::round((hi.y + lo.y + height) * 0.5f) : lo.y + height;
        }
        const float h = float(ctx.fonts.LineHeight(font, pixelSize));
        // A sixteenth of the size, but at least one pixel: 48 gives 3.
        const float w = std::max(1.0f, std::round(float(pixelSize) / 16.0f));
        const glm::vec2 corners[4] = {{x, lineTop - h}, {x, lineTop}, {x + w, lineTop}, {x + w, lineTop - h}};
        const glm::vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        ctx.list.AddQuad(ctx.sortKey, "", corners, uvs, c, node.clip);
    }
}

} // namespace rg
