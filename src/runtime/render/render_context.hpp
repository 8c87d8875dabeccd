#pragma once
#include <string>

#include <glm/glm.hpp>

#include "runtime/render/draw_list.hpp"

namespace rg {

class Camera;
class Renderer;

// What a world renderer needs while it adds its drawing: the view, the camera and
// the renderer's lookups (sorting layers, image sizes).
struct RenderContext {
    RenderContext(Renderer& r, const Camera& c, const ViewInfo& v, glm::vec2 ppu)
        : renderer(r), camera(c), view(v), pixelsPerUnit(ppu) {}

    Renderer& renderer;
    const Camera& camera;
    const ViewInfo& view;
    glm::vec2 pixelsPerUnit; // screen pixels per world unit, x and y

    glm::vec2 ToScreen(glm::vec3 world) const { return glm::vec2(view.worldToScreen * glm::vec4(world, 1)); }
    int64_t SortKey(const std::string& sortingLayer, int sortingOrder) const;
    // Whether a screen rectangle (min, max) touches the screen at all.
    bool OnScreen(glm::vec2 min, glm::vec2 max) const {
        return max.x >= 0 && max.y >= 0 && min.x <= float(view.screenSize.x) &&
               min.y <= float(view.screenSize.y);
    }
};

} // namespace rg
