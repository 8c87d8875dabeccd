#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace rg {
struct Material;
}

namespace game {

// Scrolls a renderer's texture (a menu's tiled background) at `speed` along `direction`.
class UITileAnimation final : public rg::Component {
public:
    rg::Material* mat = nullptr; // the renderer's own when not set
    float speed = 0.05f;         // texture widths per second
    glm::vec2 direction{1, 0};
    glm::vec2 uvOffset{0, 0};

    void OnEnable() override;
    void Update() override;
};

} // namespace game
