/*
 * Reduces 3D transforms to planar ones and converts between world and body frames, so that shapes
 * can be expressed relative to a physics body.
 */
#include "runtime/physics/affine_2d.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/transform.hpp"

namespace rg {

Affine2D Affine2D::Of(const Transform& t) {
    const glm::mat4& m = t.LocalToWorld();
    Affine2D a;
    // glm matrices are column-major: the columns are the images of the local x and y axes, with z
    // dropped.
    a.linear = glm::mat2(m[0][0], m[0][1], m[1][0], m[1][1]);
    a.translation = {m[3][0], m[3][1]};
    return a;
}

Pose2D PoseOf(const Affine2D& a) {
    return {a.translation, std::atan2(a.linear[0][1], a.linear[0][0])};
}

Affine2D RelativeTo(const Pose2D& body, const Affine2D& a) {
    const float c = std::cos(body.angle), s = std::sin(body.angle);
    // The transpose of the rotation, which is its inverse. With the body at angle pi, a mirrored x
    // axis (-1, 0) becomes (1, 0) and the y axis (0, 1) becomes (0, -1), so the mirroring stays in
    // `linear`.
    const glm::mat2 inverseRotation(c, -s, s, c);
    Affine2D r;
    r.linear = inverseRotation * a.linear;
    r.translation = inverseRotation * (a.translation - body.position);
    return r;
}

bool NearlyEqual(const Affine2D& a, const Affine2D& b) {
    // Starting at 1 keeps the tolerance from shrinking below 1e-5 near zero; a translation of 1000
    // allows 0.01.
    float scale = 1, diff = 0;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) {
            scale = std::max(scale, std::abs(a.linear[c][r]));
            diff = std::max(diff, std::abs(a.linear[c][r] - b.linear[c][r]));
        }
    for (int i = 0; i < 2; ++i) {
        scale = std::max(scale, std::abs(a.translation[i]));
        diff = std::max(diff, std::abs(a.translation[i] - b.translation[i]));
    }
    return diff <= 1e-5f * scale;
}

float RadiusScale(const glm::mat2& linear) {
    return std::max(glm::length(linear[0]), glm::length(linear[1]));
}

} // namespace rg
