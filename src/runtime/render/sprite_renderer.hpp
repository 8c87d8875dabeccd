#pragma once
#include <string>

#include <glm/glm.hpp>

#include "runtime/color.hpp"
#include "runtime/component.hpp"

namespace rg {

class Sprite;

// Shows a sprite at its object's world transform.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    glm::vec2 size{0, 0}; // drawn size in world units; 0 means the sprite's own size
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* s) { sprite = s; }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
};

} // namespace rg
