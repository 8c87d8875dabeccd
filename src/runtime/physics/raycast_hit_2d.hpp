#pragma once
#include <glm/glm.hpp>

namespace rg {

class Collider;
class SceneObject;

// One result of a ray or shape cast.
struct RaycastHit2D {
    Collider* collider = nullptr;
    SceneObject* object = nullptr; // the collider's object
    glm::vec2 point{0, 0};         // where the ray or shape touches the collider (world)
    glm::vec2 normal{0, 0};        // surface normal of the collider at `point`
    glm::vec2 centroid{0, 0};      // cast origin moved to the hit (equals `point` for rays)
    float distance = 0;            // world units from the origin along the direction
    float fraction = 0;            // distance / the query's distance
};

} // namespace rg
