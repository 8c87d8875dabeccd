#pragma once
#include <glm/glm.hpp>

namespace game {

// The runtime's vector equality: equal when less than 0.00001 units apart.
inline bool VectorsEqual(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Moves `from` straight towards `to` by at most `maxStep`, landing exactly on `to`.
inline glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    glm::vec3 d = to - from;
    float length = glm::length(d);
    if (length <= maxStep || length == 0) return to;
    return from + d / length * maxStep;
}

} // namespace game
