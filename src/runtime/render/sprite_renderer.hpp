#pragma once
#include <string>

#include <glm/glm.hpp>

#include "runtime/color.hpp"
#include "runtime/render/renderable.hpp"

namespace rg {

class Sprite;

// Shows a sprite at its object's world transform. The sprite's corners go through the
// full world matrix before they are laid on the screen, so a turn of 180 degrees about
// the vertical axis mirrors the picture.
class SpriteRenderer final : public Renderable {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White(); // tint; alpha is the opacity
    bool flipX = false;
    bool flipY = false;
    glm::vec2 size{0, 0}; // drawn size in world units; 0 on an axis means the sprite's own size

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* s) { sprite = s; }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool f) { flipX = f; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool f) { flipY = f; }
    glm::vec2 Size() const { return size; }
    void SetSize(glm::vec2 s) { size = s; }
    // The size drawn, in world units before the object's scale.
    glm::vec2 DrawnSize() const;

    // World-space box around the drawn sprite (min and max corner); zero size without a sprite.
    void WorldBounds(glm::vec3& min, glm::vec3& max) const;

    void CollectDraws(DrawList& list, const RenderContext& context) override;

private:
    void LocalCorners(glm::vec2 out[4]) const;
};

} // namespace rg
