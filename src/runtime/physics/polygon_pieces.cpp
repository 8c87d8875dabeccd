/*
 * Cuts a polygon into convex pieces that each fit one ShapePiece. SplitPolygon shifts the points
 * by the offset, simplifies them and turns them counter-clockwise, which the corner tests after it
 * rely on. An outline with only left turns is cut into fans from its first point; another one is
 * clipped ear by ear into triangles. On failure `out` keeps just the pieces it came with and
 * `error` holds the reason.
 */
#include "runtime/physics/polygon_pieces.hpp"

#include <algorithm>
#include <cmath>

namespace rg {
namespace {

// Positive when the path a, b, c turns left at b, negative for a right turn, zero when straight.
// For (0,0), (1,0), (1,1) it is 1 × 1 - 0 × 0 = 1.
float cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    glm::vec2 u = b - a, v = c - b;
    return u.x * v.y - u.y * v.x;
}

float signedArea(const std::vector<glm::vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

// Drops repeated points and points on a straight line between their neighbours.
void simplify(std::vector<glm::vec2>& p, float eps) {
    bool changed = true;
    // Removing a point gives the points beside it new neighbours, which can make them straight or
    // repeated in turn, so passes go on until one removes nothing.
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            glm::vec2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
            bool duplicate = glm::length(p[i] - prev) <= eps;
            // On the line between its neighbours, or the tip of a spike without area.
            bool straight =
                std::abs(cross(prev, p[i], next)) <= eps * std::max(glm::length(next - prev), eps);
            if (duplicate || straight) {
                p.erase(p.begin() + long(i));
                changed = true;
                // The next point has moved into this index, so it is looked at again. At 0 the
                // unsigned value wraps and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
}

bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

void addPiece(const std::vector<glm::vec2>& p, const int* idx, int count, std::vector<ShapePiece>& out) {
    ShapePiece piece;
    piece.count = count;
    for (int i = 0; i < count; ++i)
        piece.points[size_t(i)] = p[size_t(idx[i])];
    out.push_back(piece);
}

// A convex outline in fans of at most kMaxPieceVertices vertices around its first point.
void splitConvex(const std::vector<glm::vec2>& p, std::vector<ShapePiece>& out) {
    const int n = int(p.size());
    int idx[kMaxPieceVertices];
    for (int start = 1; start < n - 1;) {
        // A fan holds the first point and up to kMaxPieceVertices - 1 others, and the next fan
        // begins at this one's last point so that no gap is left. Ten points give 0,1..7 and then
        // 0,7,8,9.
        int end = std::min(start + kMaxPieceVertices - 2, n - 1);
        int count = 0;
        idx[count++] = 0;
        for (int i = start; i <= end; ++i)
            idx[count++] = i;
        addPiece(p, idx, count, out);
        start = end;
    }
}

bool earClip(const std::vector<glm::vec2>& p, std::vector<ShapePiece>& out) {
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < p.size(); ++i)
        ring[i] = int(i);
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            int a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
            if (cross(p[size_t(a)], p[size_t(b)], p[size_t(c)]) <= 0) continue; // reflex corner
            bool empty = true;
            for (int k : ring) {
                if (k == a || k == b || k == c) continue;
                // A point on the triangle's edge counts as inside and blocks the ear.
                if (insideTriangle(p[size_t(k)], p[size_t(a)], p[size_t(b)], p[size_t(c)])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            int tri[3] = {a, b, c};
            addPiece(p, tri, 3, out);
            ring.erase(ring.begin() + long(i));
            clipped = true;
            break;
        }
        // A round without an ear leaves the ring unchanged, so another would loop for ever.
        if (!clipped) return false;
    }
    int tri[3] = {ring[0], ring[1], ring[2]};
    if (cross(p[size_t(tri[0])], p[size_t(tri[1])], p[size_t(tri[2])]) <= 0) return false;
    addPiece(p, tri, 3, out);
    return true;
}

} // namespace

bool SplitPolygon(const std::vector<glm::vec2>& points, glm::vec2 offset, std::vector<ShapePiece>& out,
                  std::string& error) {
    std::vector<glm::vec2> p;
    p.reserve(points.size());
    float extent = 0;
    for (glm::vec2 q : points) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
            error = "has a point that is not a finite number";
            return false;
        }
        p.push_back(q + offset);
        extent = std::max({extent, std::abs(q.x), std::abs(q.y)});
    }
    // The tolerance grows with the outline: 1e-6 for coordinates up to 1, 0.0005 for an extent of
    // 500.
    simplify(p, 1e-6f * std::max(1.0f, extent));
    if (p.size() < 3) {
        error = "needs at least 3 distinct points that are not on one line";
        return false;
    }
    const float area = signedArea(p);
    if (std::abs(area) <= 1e-9f * std::max(1.0f, extent * extent)) {
        error = "has no area";
        return false;
    }
    if (area < 0) std::reverse(p.begin(), p.end());
    bool convex = true;
    for (size_t i = 0; i < p.size() && convex; ++i)
        convex = cross(p[(i + p.size() - 1) % p.size()], p[i], p[(i + 1) % p.size()]) > 0;
    if (convex) {
        splitConvex(p, out);
        return true;
    }
    // `out` may already hold other pieces; only those added here are taken back when clipping
    // fails midway.
    const size_t before = out.size();
    if (!earClip(p, out)) {
        out.resize(before);
        error = "has an outline that crosses itself";
        return false;
    }
    return true;
}

} // namespace rg
