/*
 * Turns a line's points into coloured triangles in screen pixels. CollectDraws projects the
 * points, measures the polyline on screen, cuts it into pieces by fraction of that length, and
 * adds two triangles for each piece that has some length. Width, colour and texture position all
 * come from the same fraction. The scratch vectors are refilled on each call and kept as members
 * so that their memory is reused.
 */
#include "runtime/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/render/render_context.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/scene_object.hpp"

namespace rg {

// An index out of range gives the origin, which a caller cannot tell from a point placed there.
glm::vec3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < PositionCount() ? positions[size_t(i)] : glm::vec3(0);
}

void LineRenderer::SetPosition(int i, glm::vec3 p) {
    if (i >= 0 && i < PositionCount()) positions[size_t(i)] = p;
}

void LineRenderer::CollectDraws(DrawList& list, const RenderContext& context) {
    const size_t n = positions.size();
    if (n < 2) return;
    screen_.resize(n);
    const glm::mat4& m = GetTransform().LocalToWorld();
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 world = useWorldSpace ? positions[i] : glm::vec3(m * glm::vec4(positions[i], 1));
        screen_[i] = context.ToScreen(world);
        if (i) total += glm::length(screen_[i] - screen_[i - 1]);
    }
    // Points that all land on one screen position leave no length to divide by below.
    if (total <= 0) return;

    // The strip is cut at every point and at every gradient key, so that the colours
    // between cuts are exactly linear, as the gradient is.
    cuts_.clear();
    // Screen distances of 30 and 10 pixels give cuts at 0, 0.75 and 1.
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i) along += glm::length(screen_[i] - screen_[i - 1]);
        cuts_.push_back(along / total);
    }
    for (const GradientKey& k : colorGradient.keys)
        if (k.time > 0 && k.time < 1) cuts_.push_back(k.time);
    std::sort(cuts_.begin(), cuts_.end());

    // Position on the polyline at a fraction of its length.
    size_t segment = 0;
    float segmentStart = 0;
    // Walks forward only, so t must not decrease between calls; the sort above ensures that. The
    // walk stops at the last segment, and the clamp keeps rounding from going past its end.
    auto pointAt = [&](float t, glm::vec2& dir) {
        float target = t * total;
        while (segment + 2 < n &&
               segmentStart + glm::length(screen_[segment + 1] - screen_[segment]) < target) {
            segmentStart += glm::length(screen_[segment + 1] - screen_[segment]);
            ++segment;
        }
        glm::vec2 a = screen_[segment], b = screen_[segment + 1];
        float len = glm::length(b - a);
        dir = len > 0 ? (b - a) / len : glm::vec2(1, 0);
        return len > 0 ? a + dir * std::clamp(target - segmentStart, 0.0f, len) : a;
    };

    static const std::string kPlain;
    const std::string& image = texture ? texture->image : kPlain;
    const int64_t key = context.SortKey(sortingLayer, sortingOrder);
    const float ppu = context.pixelsPerUnit.y;
    glm::vec2 dir;
    glm::vec2 prev = pointAt(cuts_[0], dir);
    for (size_t c = 1; c < cuts_.size(); ++c) {
        const float t0 = cuts_[c - 1], t1 = cuts_[c];
        // A gradient key at the place of a point, or a repeated point, gives equal cuts and no
        // area.
        if (t1 <= t0) continue;
        glm::vec2 next = pointAt(t1, dir);
        glm::vec2 along2 = next - prev;
        float len = glm::length(along2);
        if (len <= 0) continue;
        glm::vec2 normal = glm::vec2(-along2.y, along2.x) / len;
        // Half widths in pixels: from 0.1 to 0.3 units at 100 pixels per unit, t0 = 0.5 gives 0.2
        // units, so 10 pixels to each side.
        float w0 = 0.5f * ppu * (startWidth + (endWidth - startWidth) * t0);
        float w1 = 0.5f * ppu * (startWidth + (endWidth - startWidth) * t1);
        Color c0 = colorGradient.Evaluate(t0), c1 = colorGradient.Evaluate(t1);
        DrawVertex v[6] = {{prev - normal * w0, c0, {t0, 1}}, {next - normal * w1, c1, {t1, 1}},
                           {next + normal * w1, c1, {t1, 0}}, {prev - normal * w0, c0, {t0, 1}},
                           {next + normal * w1, c1, {t1, 0}}, {prev + normal * w0, c0, {t0, 0}}};
        list.AddTriangles(key, image, v, 6);
        prev = next;
    }
}

RG_REGISTER_TYPE(LineRenderer, "LineRenderer") {
    type.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("colorGradient", &LineRenderer::colorGradient)
        .Field("texture", &LineRenderer::texture)
        .Field("sortingLayer", &LineRenderer::sortingLayer)
        .Field("sortingOrder", &LineRenderer::sortingOrder);
}

} // namespace rg
