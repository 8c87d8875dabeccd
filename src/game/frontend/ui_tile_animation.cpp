#include "game/frontend/ui_tile_animation.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(UITileAnimation, "UITileAnimation") {
    type.Field("speed", &UITileAnimation::speed)
        .Field("direction", &UITileAnimation::direction)
        .State("uvOffset", &UITileAnimation::uvOffset);
}

void UITileAnimation::OnEnable() {
    if (mat) return;
    if (auto* renderer = Object().GetComponent<rg::SpriteRenderer>()) mat = renderer->GetMaterial();
}

void UITileAnimation::Update() {
    if (!mat) return;
    uvOffset += direction * speed * GetRuntime().GetClock().DeltaTime();
    // Whole turns change nothing on a repeating texture; keeping the offset small keeps it exact.
    uvOffset -= glm::floor(uvOffset);
    mat->SetTextureOffset(rg::Material::kMainTexture, uvOffset);
}

} // namespace game
