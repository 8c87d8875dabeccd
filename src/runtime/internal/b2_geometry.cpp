/*
 * Builds valid Box2D polygons from raw points and answers overlap and sweep queries between convex
 * shapes. A shape is treated as a core, meaning a point or a polygon, with a radius around it:
 * distances are measured between the cores and the radii subtracted afterwards. Overlaps does this
 * once, while Cast repeats it as the moving shape advances.
 */
#include "runtime/internal/b2_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace rg::b2 {
namespace {

// Twice the signed area of the triangle: positive when o, a, b turn counterclockwise, zero when
// they lie on one line.
float crossOf(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

// Core distance (no radii) and the closest points of the two cores.
float coreDistance(const CoreShape& a, const b2Transform& xa, const CoreShape& b, const b2Transform& xb,
                   b2Vec2& pa, b2Vec2& pb) {
    b2DistanceInput in;
    in.proxyA = a.proxy;
    in.proxyB = b.proxy;
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start afresh; an uninitialised count would be read as an
    // earlier result.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    pa = out.pointA;
    pb = out.pointB;
    return out.distance;
}

} // namespace

bool MakePolygon(const glm::vec2* points, int count, b2PolygonShape& out) {
    // The upper limit also protects the fixed arrays below.
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    b2Vec2 welded[b2_maxPolygonVertices];
    int n = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        b2Vec2 v = ToB2(points[i]);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = b2DistanceSquared(v, welded[j]) >= weld * weld;
        if (unique) welded[n++] = v;
    }
    if (n < 3) return false;
    // Convex hull (monotone chain), dropping points on straight edges.
    // Insertion sort by x, then y (at most 8 points).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && (welded[j].x < welded[j - 1].x ||
                                  (welded[j].x == welded[j - 1].x && welded[j].y < welded[j - 1].y));
             --j)
            std::swap(welded[j], welded[j - 1]);
    // The lower and upper chains are built one after the other in this array, hence the double
    // size.
    b2Vec2 hull[2 * b2_maxPolygonVertices];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && crossOf(hull[k - 2], hull[k - 1], welded[i]) <= 0)
            --k;
        hull[k++] = welded[i];
    }
    // `lower` keeps this pass from removing points of the finished lower chain. It starts at n - 2
    // because the last point already ends that chain.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && crossOf(hull[k - 2], hull[k - 1], welded[i]) <= 0)
            --k;
        hull[k++] = welded[i];
    }
    // The upper chain closes on the starting point, which is therefore stored twice: a unit square
    // ends with k = 5 and m = 4.
    const int m = k - 1;
    if (m < 3) return false;
    float area = 0;
    for (int i = 1; i + 1 < m; ++i)
        area += crossOf(hull[0], hull[i], hull[i + 1]);
    // Long slivers can survive the welding and still enclose almost no area, so they are refused
    // here.
    if (area * 0.5f <= 1e-6f) return false;
    out.Set(hull, m);
    return true;
}

// The proxy points at the shape's own vertices, so the shape must outlive the result. Anything
// that is not a circle is read as a polygon.
CoreShape CoreOf(const b2Shape& shape) {
    CoreShape c;
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        c.proxy.Set(&circle.m_p, 1, 0.0f);
        c.radius = circle.m_radius;
    } else {
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        c.proxy.Set(poly.m_vertices, poly.m_count, 0.0f);
    }
    return c;
}

CoreShape CoreOfPoints(const b2Vec2* vertices, int count, float radius) {
    CoreShape c;
    c.proxy.Set(vertices, count, 0.0f);
    c.radius = radius;
    return c;
}

bool Overlaps(const CoreShape& a, const b2Transform& xa, const CoreShape& b, const b2Transform& xb) {
    b2Vec2 pa, pb;
    return coreDistance(a, xa, b, xb, pa, pb) - a.radius - b.radius <= kTouchDistance;
}

// Moves forward by steps that cannot pass the first contact, until the gap is within tolerance.
// Running out of iterations counts as a miss.
CastResult Cast(const CoreShape& fixed, const b2Transform& xf, const CoreShape& moving,
                const b2Transform& start, b2Vec2 translation, CastContact& out) {
    constexpr float kTolerance = 1e-4f;
    constexpr int kMaxIterations = 30;
    b2Transform xm = start;
    float t = 0;
    // Stands in as the normal when the cores already overlap at the start and give no direction of
    // their own.
    b2Vec2 normal = -translation;
    normal.Normalize();
    b2Vec2 point = start.p;
    for (int i = 0; i < kMaxIterations; ++i) {
        xm.p = start.p + t * translation;
        b2Vec2 pa, pb;
        const float core = coreDistance(fixed, xf, moving, xm, pa, pb);
        const float gap = core - fixed.radius - moving.radius;
        // Once the cores meet, pb - pa has no usable direction, so the last good normal and point
        // are kept.
        if (core > 1e-7f) {
            normal = (1.0f / core) * (pb - pa);
            point = pa + fixed.radius * normal;
        }
        if (gap <= kTolerance) {
            if (i == 0) return CastResult::StartedInside;
            out.fraction = t;
            out.point = point;
            out.normal = normal;
            return CastResult::Hit;
        }
        // The speed of approach along the normal per unit of t; zero or less means the shape is
        // moving sideways or away.
        const float closing = -b2Dot(translation, normal);
        if (closing <= 1e-9f) return CastResult::Miss;
        // With a gap of 4 and a closing speed of 10, t grows by 0.4. Convex shapes cannot touch
        // before the gap along this normal has closed.
        t += gap / closing;
        if (t > 1) return CastResult::Miss;
    }
    return CastResult::Miss;
}

} // namespace rg::b2
