/*
 * Stores a box as centre and half size, and derives its corners on demand for closed-interval
 * tests.
 */
#pragma once
#include <glm/glm.hpp>

namespace rg {

// An axis-aligned box in world units.
struct Bounds2D {
    glm::vec2 center{0, 0};
    glm::vec2 extents{0, 0}; // half the size

    glm::vec2 Size() const { return extents * 2.0f; }
    glm::vec2 Min() const { return center - extents; }
    glm::vec2 Max() const { return center + extents; }
    bool Contains(glm::vec2 p) const {
        return glm::all(glm::lessThanEqual(Min(), p)) && glm::all(glm::lessThanEqual(p, Max()));
    }
    // Edges count as inside, so boxes that merely touch intersect.
    bool Intersects(const Bounds2D& o) const {
        return glm::all(glm::lessThanEqual(Min(), o.Max())) && glm::all(glm::lessThanEqual(o.Min(), Max()));
    }
    // Corners (0, 0) and (4, 2) give centre (2, 1) and extents (2, 1).
    static Bounds2D FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
};

} // namespace rg
