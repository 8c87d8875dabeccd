/*
 * Turns the point list into convex pieces through SplitPolygon and widens a world-space box by the
 * same points. Both add `offset` in object units before any transform, so the pieces and the
 * bounds describe one outline.
 */
#include "runtime/physics/polygon_collider_2d.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/physics/polygon_pieces.hpp"

namespace rg {

RG_REGISTER_TYPE(PolygonCollider2D, "PolygonCollider2D") {
    type.Base<Collider>().Field("points", &PolygonCollider2D::points);
}

bool PolygonCollider2D::MakePieces(std::vector<ShapePiece>& out, std::string& error) const {
    if (points.empty()) return true; // not given yet (a collider made in code gets its points next)
    return SplitPolygon(points, offset, out, error);
}

void PolygonCollider2D::ExtendBounds(const Affine2D& toWorld, glm::vec2& min, glm::vec2& max) const {
    for (glm::vec2 p : points) {
        glm::vec2 w = toWorld.Apply(p + offset);
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

} // namespace rg
