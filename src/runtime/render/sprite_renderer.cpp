/*
 * Places a sprite's rectangle in the world and adds it to the draw list as a textured quad.
 * DrawnSize feeds LocalCorners, and both WorldBounds and CollectDraws carry its four corners
 * through the object's world matrix. LocalCorners reads the sprite without a check, so both
 * callers return first when there is none.
 */
#include "runtime/render/sprite_renderer.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/render/render_context.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/textured_quad.hpp"

namespace rg {

glm::vec2 SpriteRenderer::DrawnSize() const {
    glm::vec2 own = sprite ? sprite->SizeInUnits() : glm::vec2(0);
    // Each axis falls back by itself: with a 2 x 1 sprite, a size of (3, 0) draws 3 x 1.
    return {size.x > 0 ? size.x : own.x, size.y > 0 ? size.y : own.y};
}

void SpriteRenderer::LocalCorners(glm::vec2 out[4]) const {
    const glm::vec2 drawn = DrawnSize();
    // Corners are relative to the pivot: drawn 2 x 1 with pivot (0.5, 0), lo is (-1, 0) and hi is
    // (1, 1).
    const glm::vec2 lo = -sprite->pivot * drawn, hi = (glm::vec2(1) - sprite->pivot) * drawn;
    // Flipping mirrors the picture about the object's origin, like a negative scale.
    const glm::vec2 mirror{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    out[0] = glm::vec2(lo.x, lo.y) * mirror;
    out[1] = glm::vec2(hi.x, lo.y) * mirror;
    out[2] = glm::vec2(hi.x, hi.y) * mirror;
    out[3] = glm::vec2(lo.x, hi.y) * mirror;
}

void SpriteRenderer::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    const glm::mat4& m = GetTransform().LocalToWorld();
    min = max = glm::vec3(m[3]);
    if (!sprite) return;
    glm::vec2 local[4];
    LocalCorners(local);
    min = glm::vec3(1e30f);
    max = glm::vec3(-1e30f);
    // Any corner can be the extreme one once the object is turned, so all four are taken.
    for (const glm::vec2& c : local) {
        glm::vec3 w = glm::vec3(m * glm::vec4(c, 0, 1));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

void SpriteRenderer::CollectDraws(DrawList& list, const RenderContext& context) {
    if (!sprite || color.a <= 0) return;
    const glm::ivec2 image = context.renderer.ImageSize(*sprite);
    if (image.x <= 0 || image.y <= 0) return;
    glm::vec2 local[4];
    LocalCorners(local);
    const glm::mat4& m = GetTransform().LocalToWorld();
    glm::vec2 screen[4];
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 4; ++i) {
        screen[i] = context.ToScreen(glm::vec3(m * glm::vec4(local[i], 0, 1)));
        lo = glm::min(lo, screen[i]);
        hi = glm::max(hi, screen[i]);
    }
    if (!context.OnScreen(lo, hi)) return;
    const glm::vec2 img(image);
    const glm::vec4 r(sprite->rect);
    UvRect uv;
    // Rect y counts down from the top, so the lower edge is y + height: rect (0, 32, 16, 16) in a
    // 64 x 64 image gives (0, 0.75) and (0.25, 0.5).
    uv.bottomLeft = {r.x / img.x, (r.y + r.w) / img.y};
    uv.topRight = {(r.x + r.z) / img.x, r.y / img.y};
    AddTexturedQuad(list, context.SortKey(sortingLayer, sortingOrder), sprite->image, screen, uv, material,
                    color);
}

RG_REGISTER_TYPE(SpriteRenderer, "SpriteRenderer") {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("material", &SpriteRenderer::material);
}

} // namespace rg
