#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace rg {
class Camera;
}

namespace game {

// Fits the orthographic main camera to the screen each frame. With `maintainWidth` the
// authored visible width stays and the height follows the screen; otherwise the size stays
// and the camera shifts sideways. `adaptPosition` is how far the camera follows the change of
// the visible area (0: not at all). The camera ends 10 units behind its start position.
class cameraZoomController final : public rg::Component {
public:
    // --- authored ---
    bool maintainWidth = true;
    int adaptPosition = 0;
    // --- taken before the first frame ---
    glm::vec3 cameraPos{0, 0, 0};
    float defaultAspectRatio = 0;
    float defaultHeight = 0;
    float defaultWidth = 0;

    void Start() override;
    void Update() override;
};

// Shows the authored 16:9 view on any screen, stretched if need be: size 8.4375, aspect
// forced to 16:9, once before the first frame.
class ScaleableCamera final : public rg::Component {
public:
    void Start() override;
};

// Keeps pixel art at whole pixels: the camera shows `targetWidth` screen pixels across at
// `pixelsToUnits` pixels per unit, whatever the screen.
class ResolutionPerfect final : public rg::Component {
public:
    int targetWidth = 640;
    float pixelsToUnits = 100;

    void Update() override;
};

} // namespace game
