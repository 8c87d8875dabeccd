#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/physics/shape_piece.hpp"

namespace rg {

// Splits a simple polygon (either winding, concave allowed) moved by `offset` into convex
// pieces of at most kMaxPieceVertices vertices, appended to `out`. Returns false with the
// reason when it has fewer than 3 distinct points, no area, or its outline crosses itself.
bool SplitPolygon(const std::vector<glm::vec2>& points, glm::vec2 offset, std::vector<ShapePiece>& out,
                  std::string& error);

} // namespace rg
