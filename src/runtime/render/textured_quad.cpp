#include "runtime/render/textured_quad.hpp"

#include <cmath>

#include "runtime/render/draw_list.hpp"
#include "runtime/render/material.hpp"

namespace rg {
namespace {

// A piece of one axis: from `from` to `to` of the quad (0..1), showing texture copy
// fraction `texFrom` to `texTo` (0..1 of one copy).
struct Span {
    float from, to, texFrom, texTo;
};

// Cuts the texture range [offset, offset + scale] at whole copies. At most `kMaxSpans`
// pieces per axis, so an absurd scale cannot flood the frame.
constexpr int kMaxSpans = 64;

int CutAxis(float offset, float scale, Span* out) {
    if (scale == 0) {
        float f = offset - std::floor(offset);
        out[0] = {0, 1, f, f};
        return 1;
    }
    const float start = offset, end = offset + scale;
    const float lo = std::fmin(start, end), hi = std::fmax(start, end);
    int n = 0;
    for (float a = lo; a < hi && n < kMaxSpans; ++n) {
        float copy = std::floor(a);
        float b = std::fmin(hi, copy + 1);
        if (b <= a) b = std::nextafter(a, hi); // guards against float stalls at huge offsets
        float qa = (a - start) / scale, qb = (b - start) / scale;
        out[n] = {qa, qb, a - copy, b - copy};
        a = b;
    }
    return n;
}

glm::vec2 At(const glm::vec2 c[4], float x, float y) {
    glm::vec2 bottom = c[0] + (c[1] - c[0]) * x;
    glm::vec2 top = c[3] + (c[2] - c[3]) * x;
    return bottom + (top - bottom) * y;
}

} // namespace

void AddTexturedQuad(DrawList& list, int64_t key, const std::string& image, const glm::vec2 corners[4],
                     UvRect uv, const Material& material, Color color) {
    if (!material.Tiles()) {
        const glm::vec2 uvs[4] = {
            uv.bottomLeft, {uv.topRight.x, uv.bottomLeft.y}, uv.topRight, {uv.bottomLeft.x, uv.topRight.y}};
        list.AddQuad(key, image, corners, uvs, color);
        return;
    }
    Span xs[kMaxSpans], ys[kMaxSpans];
    const int nx = CutAxis(material.mainTextureOffset.x, material.mainTextureScale.x, xs);
    const int ny = CutAxis(material.mainTextureOffset.y, material.mainTextureScale.y, ys);
    const glm::vec2 uvSize = uv.topRight - uv.bottomLeft;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const Span& x = xs[i];
            const Span& y = ys[j];
            const glm::vec2 quad[4] = {At(corners, x.from, y.from), At(corners, x.to, y.from),
                                       At(corners, x.to, y.to), At(corners, x.from, y.to)};
            const float u0 = uv.bottomLeft.x + x.texFrom * uvSize.x,
                        u1 = uv.bottomLeft.x + x.texTo * uvSize.x;
            const float v0 = uv.bottomLeft.y + y.texFrom * uvSize.y,
                        v1 = uv.bottomLeft.y + y.texTo * uvSize.y;
            const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            list.AddQuad(key, image, quad, uvs, color);
        }
    }
}

} // namespace rg
