#pragma once
#include <string>

#include <glm/glm.hpp>

#include "runtime/color.hpp"

namespace rg {

class DrawList;
struct Material;

// Where a sprite's rectangle lies in its image, in 0..1 of the whole image with v going
// down: `bottomLeft` is the uv of the rectangle's lower left corner, `topRight` of its upper right.
struct UvRect {
    glm::vec2 bottomLeft{0, 1};
    glm::vec2 topRight{1, 0};
};

// Adds a quad with corners in screen pixels (bottom left, bottom right, top right, top left
// of the texture). The material's offset and scale lay a repeating copy of the rectangle
// over the quad; because backends clamp texture coordinates, a repeat is cut into pieces
// along the texture's edges, each showing one whole or partial copy.
void AddTexturedQuad(DrawList& list, int64_t sortKey, const std::string& image, const glm::vec2 corners[4],
                     UvRect uv, const Material& material, Color color);

} // namespace rg
