/*
 * Rasterises anti-aliased shapes and gradients into a 32-bit ARGB image. Fills and strokes hand a
 * signed-distance function to Shape, which scans a clipped box, turns distance into coverage and
 * passes the touched pixels to Blend; the gradients call Blend directly. Shape and the gradients
 * apply scale_, so distance functions work in design units while Blend takes image pixels. Stored
 * colours are not premultiplied by alpha. Outline and Flash need no canvas and rework a finished
 * image in place.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Channels are clamped before rounding so none can spill into its neighbour; 0.5 becomes 128.
uint32_t Pack(Rgba c) {
    auto ch = [](float v) { return uint32_t(std::lround(Clamp01(v) * 255.0f)); };
    return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

Rgba Unpack(uint32_t p) {
    return {float((p >> 16) & 255) / 255.0f, float((p >> 8) & 255) / 255.0f, float(p & 255) / 255.0f,
            float(p >> 24) / 255.0f};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // Projects p onto the segment, and the clamp below stops at its ends. A zero-length segment
    // gives t = 0, so the result is the distance to that single point.
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = Clamp01(t);
    const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Even-odd inside test.
bool Inside(const std::vector<Vec2>& pts, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        // Counts edges crossed by a ray towards +x. A horizontal edge fails the first test, so the
        // division never sees a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

void Bounds(const std::vector<Vec2>& pts, float pad, float& x0, float& y0, float& x1, float& y1) {
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    x0 -= pad;
    y0 -= pad;
    x1 += pad;
    y1 += pad;
}

} // namespace

Rgba Rgba::Shade(float amount) const {
    // The target carries this colour's own alpha, so Mix leaves opacity unchanged.
    const Rgba towards = amount > 0 ? Rgba{1, 1, 1, a} : Rgba{0, 0, 0, a};
    return Mix(*this, towards, std::fabs(amount));
}

Rgba Mix(Rgba a, Rgba b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    const float sa = Clamp01(c.a * coverage);
    if (sa <= 0) return;
    const Rgba d = Unpack(image_.Get(x, y));
    // Weights by alpha, then divides by the resulting alpha. Over a fully transparent pixel this
    // yields the source colour itself, so soft edges pick up no dark fringe.
    const float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    auto mix = [&](float s, float dst) { return (s * sa + dst * d.a * (1 - sa)) / oa; };
    image_.Set(x, y, Pack({mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa}));
}

template <class F>
void Canvas::Shape(float x0, float y0, float x1, float y1, Rgba c, F distance) {
    const float s = scale_;
    // Clipping to the image leaves the loops empty for a box wholly outside it.
    const int ix0 = std::max(0, int(std::floor(x0 * s))), iy0 = std::max(0, int(std::floor(y0 * s)));
    const int ix1 = std::min(image_.width - 1, int(std::ceil(x1 * s))),
              iy1 = std::min(image_.height - 1, int(std::ceil(y1 * s)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            // One pixel of soft edge: coverage from the signed distance at the centre, in
            // image pixels.
            const float d = distance((float(x) + 0.5f) / s, (float(y) + 0.5f) / s) * s;
            // Distance 0 gives half coverage, -0.5 full and 0.5 none. Because d was scaled to
            // image pixels, the edge stays equally soft at any scale.
            const float coverage = Clamp01(0.5f - d);
            if (coverage > 0) Blend(x, y, c, coverage);
        }
}

void Canvas::FillRect(float x, float y, float w, float h, Rgba c) {
    FillRoundedRect(x, y, w, h, 0, c);
}

void Canvas::FillRoundedRect(float x, float y, float w, float h, float radius, Rgba c) {
    const float cx = x + w / 2, cy = y + h / 2;
    // Measures to a box shrunk by the radius, then subtracts the radius to grow it back with round
    // corners. For a 10 x 10 square at the origin with radius 0, point (12, 5) gives qx = 2, qy =
    // -5 and distance 2; the centre gives -5.
    const float hx = w / 2 - radius, hy = h / 2 - radius;
    Shape(x - 1, y - 1, x + w + 1, y + h + 1, c, [&](float px, float py) {
        const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    });
}

void Canvas::FillCircle(float cx, float cy, float r, Rgba c) {
    FillEllipse(cx, cy, r, r, c);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    Shape(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, c, [&](float px, float py) {
        // Distance scaled back to pixels by the smaller radius: close enough for soft edges.
        const float nx = (px - cx) / rx, ny = (py - cy) / ry;
        // Exact when both radii are equal, so FillCircle can forward here.
        return (std::sqrt(nx * nx + ny * ny) - 1) * std::min(rx, ry);
    });
}

void Canvas::FillPolygon(const std::vector<Vec2>& pts, Rgba c) {
    if (pts.size() < 3) return;
    float x0, y0, x1, y1;
    Bounds(pts, 1, x0, y0, x1, y1);
    Shape(x0, y0, x1, y1, c, [&](float px, float py) {
        const Vec2 p{px, py};
        float d = 1e9f;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
            d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
        // The edge distance is unsigned; the even-odd test supplies the sign, so self-overlapping
        // outlines can leave holes.
        return Inside(pts, p) ? -d : d;
    });
}

void Canvas::StrokePolygon(const std::vector<Vec2>& pts, float width, Rgba c, bool closed) {
    if (pts.size() < 2) return;
    float x0, y0, x1, y1;
    Bounds(pts, width + 1, x0, y0, x1, y1);
    Shape(x0, y0, x1, y1, c, [&](float px, float py) {
        const Vec2 p{px, py};
        float d = 1e9f;
        // Taking the nearest segment rounds joins and ends, and blends each pixel once, so a
        // translucent stroke does not darken where segments meet.
        for (size_t i = 1; i < pts.size(); ++i)
            d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
        if (closed) d = std::min(d, SegmentDistance(p, pts.back(), pts.front()));
        return d - width / 2;
    });
}

void Canvas::StrokeCircle(float cx, float cy, float r, float width, Rgba c) {
    const float pad = r + width + 1;
    Shape(cx - pad, cy - pad, cx + pad, cy + pad, c, [&](float px, float py) {
        const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        // Radius 10 with width 4 covers distances 8 to 12 from the centre.
        return std::fabs(d - r) - width / 2;
    });
}

void Canvas::Line(Vec2 a, Vec2 b, float width, Rgba c) {
    StrokePolygon({a, b}, width, c, false);
}

void Canvas::VerticalGradient(float xIn, float yIn, float wIn, float hIn, Rgba top, Rgba bottom) {
    const float x = xIn * scale_, y = yIn * scale_, w = wIn * scale_, h = hIn * scale_;
    for (int py = std::max(0, int(y)); py < std::min(image_.height, int(y + h)); ++py) {
        // Dividing by h - 1 lets the last row reach the bottom colour: with y = 0 and h = 10, row
        // 9 gives t = 1. Heights of 1 or less use the top colour and avoid dividing by zero.
        const Rgba c = Mix(top, bottom, h > 1 ? (float(py) - y) / (h - 1) : 0);
        for (int px = std::max(0, int(x)); px < std::min(image_.width, int(x + w)); ++px)
            Blend(px, py, c);
    }
}

void Canvas::RadialGradient(float cxIn, float cyIn, float rIn, Rgba centre, Rgba rim) {
    const float cx = cxIn * scale_, cy = cyIn * scale_, r = rIn * scale_;
    for (int py = std::max(0, int(cy - r)); py <= std::min(image_.height - 1, int(cy + r)); ++py)
        for (int px = std::max(0, int(cx - r)); px <= std::min(image_.width - 1, int(cx + r)); ++px) {
            const float dx = float(px) + 0.5f - cx, dy = float(py) + 0.5f - cy;
            const float t = std::sqrt(dx * dx + dy * dy) / r;
            // The cut at the rim is by whole pixels, without partial coverage; a rim colour of
            // zero alpha hides it.
            if (t <= 1) Blend(px, py, Mix(centre, rim, t));
        }
}

void Outline(Image& img, uint32_t argb, int width, uint32_t clearAlpha, uint32_t solidAlpha) {
    // Tests read this untouched copy; otherwise freshly painted rim pixels could count as solid
    // and spread the rim further.
    const Image copy = img;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if ((copy.Get(x, y) >> 24) > clearAlpha) continue;
            bool edge = false;
            // The neighbourhood is a square, so width 2 also reaches the diagonal offset (2, 2).
            for (int dy = -width; dy <= width && !edge; ++dy)
                for (int dx = -width; dx <= width && !edge; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < img.width && ny < img.height &&
                        (copy.Get(nx, ny) >> 24) > solidAlpha)
                        edge = true;
                }
            if (edge) img.Set(x, y, argb);
        }
}

void Flash(Image& img) {
    for (uint32_t& p : img.pixels) {
        const uint32_t a = p >> 24;
        if (!a) continue;
        // Maps 0 to 153, 100 to 193 and 255 to 255, so a channel never overflows its byte.
        auto lift = [&](int shift) { return (((p >> shift) & 255) * 2 / 5 + 153) & 255; };
        p = a << 24 | lift(16) << 16 | lift(8) << 8 | lift(0);
    }
}

} // namespace artgen
