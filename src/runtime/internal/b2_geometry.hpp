#pragma once
#ifndef RIFTGUARD_PLATFORM_INTERNALS
#error "runtime/internal/ belongs to the runtime and its platform tests (target riftguard_platform)"
#endif
// The Box2D side of the physics layer, used only by the physics sources here (game code
// never includes Box2D headers).
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <glm/glm.hpp>

namespace rg::b2 {

inline b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
// The fixture of a broad-phase proxy.
inline b2Fixture* FixtureOf(const b2BroadPhase& bp, int32 proxyId) {
    return static_cast<b2FixtureProxy*>(bp.GetUserData(proxyId))->fixture;
}
// Queries go to the broad phase's templates directly: traversal and callback inline, no
// virtual call per candidate.
inline const b2BroadPhase& BroadPhaseOf(const b2World& w) {
    return w.GetContactManager().m_broadPhase;
}

// Asks a broad phase to forget its moved proxies (see DropMoves).
struct ForgetMoves {};

inline glm::vec2 ToGlm(b2Vec2 v) {
    return {v.x, v.y};
}

// A convex polygon from up to 8 points in any order. False when welding the points as
// Box2D does (closer than half its linear slop) leaves no area: Box2D would replace such a
// polygon with a 2 x 2 box.
bool MakePolygon(const glm::vec2* points, int count, b2PolygonShape& out);

// A shape as the distance routine sees it: its core (polygon outline or circle centre) and
// a radius around the core. Polygons get radius 0, leaving out Box2D's collision skin, so
// that overlap tests and casts are exact. The proxy points into the shape or the vertices
// it was made from, which must outlive it.
struct CoreShape {
    b2DistanceProxy proxy;
    float radius = 0;
};
CoreShape CoreOf(const b2Shape& shape);
CoreShape CoreOfPoints(const b2Vec2* vertices, int count, float radius);

// Distances at or below this count as touching (world units).
inline constexpr float kTouchDistance = 1e-5f;

// True when the shapes overlap or touch.
bool Overlaps(const CoreShape& a, const b2Transform& xa, const CoreShape& b, const b2Transform& xb);

enum class CastResult { Miss, Hit, StartedInside };
struct CastContact {
    float fraction = 0;  // of the translation
    b2Vec2 point{0, 0};  // on the fixed shape's surface
    b2Vec2 normal{0, 0}; // of the fixed shape's surface, towards the moving shape
};
// Sweeps `moving` from `start` along `translation` against `fixed` (conservative
// advancement: the distance of two convex shapes under a straight motion is convex in
// time, so each step to the distance's linear estimate never passes the contact).
CastResult Cast(const CoreShape& fixed, const b2Transform& xf, const CoreShape& moving,
                const b2Transform& start, b2Vec2 translation, CastContact& out);

} // namespace rg::b2

// Box2D's broad phase keeps every proxy that left its fattened box since the last step in a
// buffer, from which the step finds the new pairs. A world that never steps (the triggers
// of their own) only needs its proxies where they are: this form of UpdatePairs (Box2D
// 2.4's own is a template in its header) empties the buffer without looking for pairs,
// which in a crowd of overlapping triggers would cost more than the whole step.
template <>
inline void b2BroadPhase::UpdatePairs<rg::b2::ForgetMoves>(rg::b2::ForgetMoves*) {
    for (int32 i = 0; i < m_moveCount; ++i)
        if (m_moveBuffer[i] != e_nullProxy) m_tree.ClearMoved(m_moveBuffer[i]);
    m_moveCount = 0;
}

namespace rg::b2 {
inline void DropMoves(b2World& w) {
    ForgetMoves forget;
    const_cast<b2BroadPhase&>(BroadPhaseOf(w)).UpdatePairs(&forget);
}
} // namespace rg::b2
