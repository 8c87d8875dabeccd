#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace rg {

// Most vertices of one convex polygon piece (Box2D's limit).
inline constexpr int kMaxPieceVertices = 8;

// One convex part of a collider's shape in its object's local units, offset applied.
struct ShapePiece {
    enum class Kind : uint8_t { Circle, Polygon };
    Kind kind = Kind::Polygon;
    int count = 0; // polygon vertices
    std::array<glm::vec2, kMaxPieceVertices> points{};
    glm::vec2 center{0, 0}; // circle
    float radius = 0;       // circle

    static ShapePiece Circle(glm::vec2 center, float radius) {
        ShapePiece p;
        p.kind = Kind::Circle;
        p.center = center;
        p.radius = radius;
        return p;
    }
};

} // namespace rg
