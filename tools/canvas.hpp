#pragma once
#include <cstdint>
#include <vector>

#include "generator.hpp"

// Drawing helpers for the generated art: anti-aliased shapes, outlines and gradients
// blended over an Image. Coordinates are pixels with (0, 0) at the top left, y down;
// a pixel's centre is at (x + 0.5, y + 0.5).
namespace artgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    // 0xRRGGBB with an opacity.
    static Rgba Hex(uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f,
                float(rgb & 255) / 255.0f, alpha};
    }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Lighter (amount > 0) or darker (amount < 0), keeping the opacity.
    Rgba Shade(float amount) const;
};
Rgba Mix(Rgba a, Rgba b, float t);

struct Vec2 {
    float x = 0, y = 0;
};

// `scale` draws a picture designed at another size: coordinates, sizes and widths are in
// design pixels, multiplied by it on the image (a figure designed 64 pixels wide fills a
// 100-pixel image at scale 100 / 64), so art is generated at the size it is drawn.
class Canvas {
public:
    explicit Canvas(Image& image, float scale = 1) : image_(image), scale_(scale) {}
    Image& Target() { return image_; }

    // Lays `c` over the pixel with the given coverage (0..1), "over" compositing.
    void Blend(int x, int y, Rgba c, float coverage = 1);

    void FillRect(float x, float y, float w, float h, Rgba c);
    void FillRoundedRect(float x, float y, float w, float h, float radius, Rgba c);
    void FillCircle(float cx, float cy, float r, Rgba c);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void FillPolygon(const std::vector<Vec2>& points, Rgba c);
    // Outlines: `width` pixels centred on the shape's edge.
    void StrokePolygon(const std::vector<Vec2>& points, float width, Rgba c, bool closed = true);
    void StrokeCircle(float cx, float cy, float r, float width, Rgba c);
    void Line(Vec2 a, Vec2 b, float width, Rgba c);
    // Gradients fill a rectangle: top colour to bottom colour; centre to rim of a circle.
    void VerticalGradient(float x, float y, float w, float h, Rgba top, Rgba bottom);
    void RadialGradient(float cx, float cy, float r, Rgba centre, Rgba rim);

private:
    // Runs `distance(px, py)` (signed: negative inside) over a box and blends by coverage.
    template <class F>
    void Shape(float x0, float y0, float x1, float y1, Rgba c, F distance);

    Image& image_;
    float scale_;
};

// A rim of `argb` around everything opaque, so that figures stand out from any ground: each
// pixel of at most `clearAlpha` opacity within `width` pixels of one above `solidAlpha`
// takes the colour (opacities 0..255).
void Outline(Image& img, uint32_t argb, int width = 2, uint32_t clearAlpha = 60, uint32_t solidAlpha = 140);
// The white flash of a hit: every visible pixel lifted 60 % of the way to white.
void Flash(Image& img);

} // namespace artgen
