/*
 * Supplies the rectangle's geometry to the collider base, with one corner routine feeding both the
 * physics shape and the world bounds, so the two agree on size and offset.
 */
#include "runtime/physics/box_collider_2d.hpp"

#include <cmath>

#include "runtime/field_traits.hpp"

namespace rg {

RG_REGISTER_TYPE(BoxCollider2D, "BoxCollider2D") {
    type.Base<Collider>().Field("size", &BoxCollider2D::size);
}

namespace {
// Counter-clockwise from the lower left; size (2, -4) at offset (1, 0) gives (0, -2), (2, -2), (2,
// 2), (0, 2).
void corners(glm::vec2 size, glm::vec2 offset, glm::vec2* out) {
    glm::vec2 h = glm::abs(size) * 0.5f;
    out[0] = offset + glm::vec2(-h.x, -h.y);
    out[1] = offset + glm::vec2(h.x, -h.y);
    out[2] = offset + glm::vec2(h.x, h.y);
    out[3] = offset + glm::vec2(-h.x, h.y);
}
} // namespace

bool BoxCollider2D::MakePieces(std::vector<ShapePiece>& out, std::string& error) const {
    // Checked before anything is appended, so a failure leaves `out` as it was.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(offset.x) ||
        !std::isfinite(offset.y)) {
        error = "size and offset must be finite numbers";
        return false;
    }
    ShapePiece p;
    p.count = 4;
    corners(size, offset, p.points.data());
    out.push_back(p);
    return true;
}

void BoxCollider2D::ExtendBounds(const Affine2D& toWorld, glm::vec2& min, glm::vec2& max) const {
    glm::vec2 c[4];
    corners(size, offset, c);
    // All four corners are needed, since under rotation any of them can be the extreme one.
    for (glm::vec2 p : c) {
        glm::vec2 w = toWorld.Apply(p);
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

} // namespace rg
