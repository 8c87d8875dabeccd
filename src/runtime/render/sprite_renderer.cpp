#include "runtime/render/sprite_renderer.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"

namespace rg {

RG_REGISTER_TYPE(SpriteRenderer, "SpriteRenderer") {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

} // namespace rg
