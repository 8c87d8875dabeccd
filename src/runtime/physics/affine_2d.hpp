#pragma once
#include <glm/glm.hpp>

namespace rg {

class Transform;

// A transform projected on the screen plane: world xy = linear * local xy + translation.
// Rotations about x or y (a 180-degree turn about y mirrors) and scale end up in `linear`.
struct Affine2D {
    glm::mat2 linear{1};
    glm::vec2 translation{0, 0};

    glm::vec2 Apply(glm::vec2 p) const { return linear * p + translation; }
    bool operator==(const Affine2D& o) const { return linear == o.linear && translation == o.translation; }
    static Affine2D Of(const Transform& t);
};

// Where a physics body stands: position in world units, angle in radians.
struct Pose2D {
    glm::vec2 position{0, 0};
    float angle = 0;
    bool operator==(const Pose2D& o) const { return position == o.position && angle == o.angle; }
};

// The body pose of an object: its projected origin and the direction of its local x axis.
Pose2D PoseOf(const Affine2D& a);
// Local units of `a` expressed in the frame of a body standing at `body`.
Affine2D RelativeTo(const Pose2D& body, const Affine2D& a);
// Equal up to rounding (relative 1e-5), so that a body's own rotation does not count as a change.
bool NearlyEqual(const Affine2D& a, const Affine2D& b);
// Factor on circle radii: the longer of the two scaled axes.
float RadiusScale(const glm::mat2& linear);

} // namespace rg
