/*
 * Supplies the circle's geometry to the collider base, as a single shape piece in local units and
 * as a world box.
 */
#include "runtime/physics/circle_collider_2d.hpp"

#include <cmath>

#include "runtime/field_traits.hpp"

namespace rg {

RG_REGISTER_TYPE(CircleCollider2D, "CircleCollider2D") {
    type.Base<Collider>().Field("radius", &CircleCollider2D::radius);
}

bool CircleCollider2D::MakePieces(std::vector<ShapePiece>& out, std::string& error) const {
    if (!std::isfinite(radius) || !std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        error = "radius and offset must be finite numbers";
        return false;
    }
    out.push_back(ShapePiece::Circle(offset, std::abs(radius)));
    return true;
}

void CircleCollider2D::ExtendBounds(const Affine2D& toWorld, glm::vec2& min, glm::vec2& max) const {
    glm::vec2 c = toWorld.Apply(offset);
    // The circle stays a circle under uneven scale: radius 0.5 scaled by (2, 3) becomes 1.5, the
    // same reach in x and y.
    float r = std::abs(radius) * RadiusScale(toWorld.linear);
    min = glm::min(min, c - r);
    max = glm::max(max, c + r);
}

} // namespace rg
