// The queries of PhysicsWorld: rays, point and shape overlaps, shape casts.
#include <algorithm>
#include <cmath>

#include "runtime/internal/b2_geometry.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/scene_object.hpp"

namespace rg {
namespace {

// Box2D 2.4 has no const accessor of the user data.
Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A query's reach: NaN and negative distances reach nothing, long ones are cut.
float reach(float distance) {
    return distance > 0 ? std::min(distance, PhysicsWorld::kMaxDistance) : 0.0f;
}

// A box of no size: the broad phase's test counts touching boxes as overlapping, so it still finds
// the proxy boxes around the point.
b2AABB PointBox(glm::vec2 p) {
    b2AABB box;
    box.lowerBound = box.upperBound = b2::ToB2(p);
    return box;
}

// A vector too short to have a direction gives zero instead of a division by nearly nothing; the
// callers take that as a query of no length. (3, 4) gives (0.6, 0.8).
glm::vec2 unit(glm::vec2 v) {
    float len = glm::length(v);
    return len > 1e-12f ? v / len : glm::vec2(0, 0);
}

} // namespace

// The shape of an overlap or cast query: a circle (one vertex and a radius) or a box.
struct PhysicsWorld::QueryShape {
    // Corners around the origin, before xf turns and moves them; count says how many are in use, 1
    // or 4.
    b2Vec2 vertices[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    int count = 1;
    float radius = 0;
    b2Transform xf;
    b2AABB aabb;

    // A negative radius counts as its absolute value. Like Box, this sets the shape's parts first
    // and calls Bound last, since Bound reads them all.
    static QueryShape Circle(glm::vec2 centre, float radius) {
        QueryShape q;
        q.vertices[0].SetZero();
        q.radius = std::abs(radius);
        q.xf.Set(b2::ToB2(centre), 0);
        q.Bound();
        return q;
    }
    // The corners run counterclockwise from the lower left: size (2, 4) gives (-1, -2), (1, -2),
    // (1, 2), (-1, 2).
    static QueryShape Box(glm::vec2 centre, glm::vec2 size, float angleDegrees) {
        QueryShape q;
        glm::vec2 h = glm::abs(size) * 0.5f;
        q.count = 4;
        q.vertices[0].Set(-h.x, -h.y);
        q.vertices[1].Set(h.x, -h.y);
        q.vertices[2].Set(h.x, h.y);
        q.vertices[3].Set(-h.x, h.y);
        q.xf.Set(b2::ToB2(centre), glm::radians(angleDegrees));
        q.Bound();
        return q;
    }
    // The result can point into vertices, so this QueryShape has to outlive it.
    b2::CoreShape Core() const { return b2::CoreOfPoints(vertices, count, radius); }
    // A NaN or infinite position, size, radius or angle shows up in these numbers; Overlap and
    // Cast ask before they use the shape and find nothing if it fails.
    bool Valid() const {
        bool ok = std::isfinite(xf.p.x) && std::isfinite(xf.p.y) && std::isfinite(xf.q.s) &&
                  std::isfinite(xf.q.c) && std::isfinite(radius);
        for (int i = 0; i < count; ++i)
            ok = ok && std::isfinite(vertices[i].x) && std::isfinite(vertices[i].y);
        return ok;
    }

private:
    // Box of the turned corners, widened by the radius: a circle of radius 2 at (5, 5) gives (3,
    // 3) to (7, 7).
    void Bound() {
        b2Vec2 lo = b2Mul(xf, vertices[0]), hi = lo;
        for (int i = 1; i < count; ++i) {
            b2Vec2 v = b2Mul(xf, vertices[i]);
            lo = b2Min(lo, v);
            hi = b2Max(hi, v);
        }
        aabb.lowerBound = lo - b2Vec2(radius, radius);
        aabb.upperBound = hi + b2Vec2(radius, radius);
    }
};

// The filter each collector here applies first: null for a fixture without a collider, for a
// trigger when queries leave triggers out, and for a layer whose mask bit is clear. Layer 3 needs
// bit 3, value 8; the & 31 keeps the shift within the mask's 32 bits.
Collider* PhysicsWorld::Accept(const b2Fixture* fixture, uint32_t layerMask) const {
    Collider* c = colliderOf(fixture);
    if (!c || (!queriesHitTriggers_ && c->builtTrigger_)) return nullptr;
    return (layerMask >> (uint32_t(c->Object().Layer()) & 31u)) & 1u ? c : nullptr;
}

// Equal distances are ordered by slot, so the order of the sorted results does not hang on how the
// tree was walked.
bool PhysicsWorld::NearestFirst(const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->slot_ < b.collider->slot_;
}

// One traversal per ray: colliders that contain the origin (when queries start in
// colliders) hit at distance 0, the others where the ray enters them. Keeps one result
// per collider, the nearest, for shapes made of several pieces.
class PhysicsWorld::RayCollector {
public:
    RayCollector(PhysicsWorld& w, const b2BroadPhase& bp, uint32_t mask, uint32_t stamp, glm::vec2 direction,
                 float distance, std::vector<RaycastHit2D>& out, bool firstOnly)
        : world_(w), bp_(bp), mask_(mask), stamp_(stamp), direction_(direction), distance_(distance),
          out_(out), firstOnly_(firstOnly) {}

    // The return value steers Box2D's traversal: -1 goes on with the ray as it is, 0 ends it, and
    // a fraction shortens the ray to that part, so that farther fixtures drop out.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        b2Fixture* fixture = b2::FixtureOf(bp_, proxyId);
        Collider* c = world_.Accept(fixture, mask_);
        if (!c) return -1; // filtered: the ray goes on unclipped
        const glm::vec2 origin = b2::ToGlm(input.p1);
        if (world_.queriesStartInColliders_ && fixture->TestPoint(input.p1)) {
            Add({c, &c->Object(), origin, -direction_, origin, 0, 0});
            return firstOnly_ ? 0.0f : -1.0f; // nothing is nearer than the origin
        }
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, 0)) return -1;
        const glm::vec2 point = origin + output.fraction * b2::ToGlm(input.p2 - input.p1);
        Add({c, &c->Object(), point, b2::ToGlm(output.normal), point, output.fraction * distance_,
             output.fraction});
        return firstOnly_ ? output.fraction : -1.0f; // first hit: clip to it
    }
    void Add(const RaycastHit2D& hit) {
        // Shortening the ray holds within one world's traversal; the next world starts with the
        // full ray, so its hits are compared with the one already found.
        if (firstOnly_) {
            if (out_.empty())
                out_.push_back(hit);
            else if (hit.distance < out_[0].distance)
                out_[0] = hit;
        } else {
            Keep(world_, hit, stamp_, out_);
        }
    }
    // Holds each collider to its nearest hit without a search. A slot whose stamp equals this
    // query's already has a result, and scratch is its index in out. Hence a query needs a stamp
    // of its own, and out must be neither sorted nor shortened before the last call.
    static void Keep(PhysicsWorld& world, const RaycastHit2D& hit, uint32_t stamp,
                     std::vector<RaycastHit2D>& out) {
        ColliderSlots::Slot& s = world.slots_[hit.collider->slot_];
        if (s.stamp == stamp) {
            if (hit.distance < out[s.scratch].distance) out[s.scratch] = hit;
            return;
        }
        s.stamp = stamp;
        s.scratch = uint32_t(out.size());
        out.push_back(hit);
    }

private:
    PhysicsWorld& world_;
    const b2BroadPhase& bp_;
    uint32_t mask_, stamp_;
    glm::vec2 direction_;
    float distance_;
    std::vector<RaycastHit2D>& out_;
    bool firstOnly_;
};

// Colliders that contain a point; as hits at distance 0 against `direction`.
class PhysicsWorld::PointCollector {
public:
    PointCollector(PhysicsWorld& w, const b2BroadPhase& bp, glm::vec2 point, glm::vec2 direction,
                   uint32_t mask, uint32_t stamp, std::vector<RaycastHit2D>& out, bool firstOnly)
        : world_(w), bp_(bp), point_(point), direction_(direction), mask_(mask), stamp_(stamp), out_(out),
          firstOnly_(firstOnly) {}
    // Returning true goes on with the query, false ends it. A collider already stamped is skipped
    // before the point test, as another of its pieces has been found.
    bool QueryCallback(int32 proxyId) {
        b2Fixture* fixture = b2::FixtureOf(bp_, proxyId);
        Collider* c = world_.Accept(fixture, mask_);
        if (!c || world_.slots_[c->slot_].stamp == stamp_ || !fixture->TestPoint(b2::ToB2(point_)))
            return true;
        RayCollector::Keep(world_, {c, &c->Object(), point_, -direction_, point_, 0, 0}, stamp_, out_);
        return !firstOnly_;
    }

private:
    PhysicsWorld& world_;
    const b2BroadPhase& bp_;
    glm::vec2 point_, direction_;
    uint32_t mask_, stamp_;
    std::vector<RaycastHit2D>& out_;
    bool firstOnly_;
};

// Colliders that overlap a query shape. With an out list it gathers each of them once; without one
// it stops at the first.
class PhysicsWorld::ShapeCollector {
public:
    ShapeCollector(PhysicsWorld& w, const b2BroadPhase& bp, const QueryShape& shape, uint32_t mask,
                   uint32_t stamp, std::vector<Collider*>* out)
        : world_(w), bp_(bp), shape_(shape), core_(shape.Core()), mask_(mask), stamp_(stamp), out_(out) {}
    bool QueryCallback(int32 proxyId) {
        const b2Fixture* fixture = b2::FixtureOf(bp_, proxyId);
        Collider* c = world_.Accept(fixture, mask_);
        if (!c || world_.slots_[c->slot_].stamp == stamp_) return true;
        if (!b2::Overlaps(b2::CoreOf(*fixture->GetShape()), fixture->GetBody()->GetTransform(), core_,
                          shape_.xf))
            return true;
        // Stamped after the overlap test has passed, so a piece that misses does not hide the
        // collider's other pieces.
        world_.slots_[c->slot_].stamp = stamp_;
        if (!first_) first_ = c;
        if (!out_) return false;
        out_->push_back(c);
        return true;
    }
    Collider* First() const { return first_; }

private:
    PhysicsWorld& world_;
    const b2BroadPhase& bp_;
    // A reference, and core_ may point into the same shape: it must live as long as the collector.
    const QueryShape& shape_;
    b2::CoreShape core_;
    uint32_t mask_, stamp_;
    std::vector<Collider*>* out_;
    Collider* first_ = nullptr;
};

// Sweeps the query shape against the candidates near its path. The tree hands them over in no
// order of distance, so the callback does not end the query early; first-only queries keep the
// nearest so far.
class PhysicsWorld::CastCollector {
public:
    CastCollector(PhysicsWorld& w, const b2BroadPhase& bp, const QueryShape& shape, glm::vec2 direction,
                  float distance, uint32_t mask, uint32_t stamp, std::vector<RaycastHit2D>& out,
                  bool firstOnly)
        : world_(w), bp_(bp), shape_(shape), core_(shape.Core()), direction_(direction), distance_(distance),
          mask_(mask), stamp_(stamp), out_(out), firstOnly_(firstOnly) {}
    bool QueryCallback(int32 proxyId) {
        const b2Fixture* fixture = b2::FixtureOf(bp_, proxyId);
        Collider* c = world_.Accept(fixture, mask_);
        if (!c) return true;
        const glm::vec2 origin = b2::ToGlm(shape_.xf.p);
        const b2Vec2 translation = b2::ToB2(direction_ * distance_);
        b2::CastContact contact;
        // Filled in for a shape that starts inside: distance 0 and a normal against the direction.
        // A real hit overwrites all but the collider and its object.
        RaycastHit2D hit{c, &c->Object(), origin, -direction_, origin, 0, 0};
        switch (b2::Cast(b2::CoreOf(*fixture->GetShape()), fixture->GetBody()->GetTransform(), core_,
                         shape_.xf, translation, contact)) {
        case b2::CastResult::Miss:
            return true;
        case b2::CastResult::StartedInside:
            if (!world_.queriesStartInColliders_) return true;
            break;
        case b2::CastResult::Hit:
            hit.point = b2::ToGlm(contact.point);
            hit.normal = b2::ToGlm(contact.normal);
            hit.fraction = contact.fraction;
            hit.distance = contact.fraction * distance_;
            // Where the shape's centre is at contact: fraction 0.5 of a distance of 10 puts it 5
            // units along.
            hit.centroid = origin + direction_ * hit.distance;
            break;
        }
        if (!firstOnly_)
            RayCollector::Keep(world_, hit, stamp_, out_);
        else if (out_.empty())
            out_.push_back(hit);
        else if (NearestFirst(hit, out_[0]))
            out_[0] = hit;
        return true;
    }

private:
    PhysicsWorld& world_;
    const b2BroadPhase& bp_;
    const QueryShape& shape_;
    b2::CoreShape core_;
    glm::vec2 direction_;
    float distance_;
    uint32_t mask_, stamp_;
    std::vector<RaycastHit2D>& out_;
    bool firstOnly_;
};

// ---------------------------------------------------------------- rays

int PhysicsWorld::Ray(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask,
                      std::vector<RaycastHit2D>& results, bool firstOnly) {
    results.clear();
    if (!finite(origin) || !finite(direction)) return 0;
    const glm::vec2 u = unit(direction);
    const float d = u == glm::vec2(0, 0) ? 0.0f : reach(distance);
    b2RayCastInput input;
    input.p1 = b2::ToB2(origin);
    input.p2 = b2::ToB2(origin + u * d);
    input.maxFraction = 1;
    const uint32_t stamp = NextStamp();
    for (int w = 0; w < kWorlds; ++w) {
        if (!WorldMayHit(w, layerMask)) continue;
        const b2BroadPhase& bp = *BroadPhases(w);
        // The end points are compared, not d: Box2D's ray cast needs a ray of some length, and far
        // out rounding can swallow a short one. At x = 1e8 floats lie 8 apart, so adding 1 gives
        // the same point.
        if (!(input.p1 == input.p2)) {
            RayCollector ray(*this, bp, layerMask, stamp, u, d, results, firstOnly);
            bp.RayCast(&ray, input);
        } else if (queriesStartInColliders_) { // a ray of no length tests its origin
            // A hit at distance 0 cannot be beaten by another world.
            if (firstOnly && !results.empty()) break;
            PointCollector inside(*this, bp, origin, u, layerMask, stamp, results, firstOnly);
            bp.Query(&inside, PointBox(origin));
        }
    }
    // Sorting has to wait until here because Keep finds results by their index.
    std::sort(results.begin(), results.end(), NearestFirst);
    return int(results.size());
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                                  uint32_t layerMask) {
    // scratchHits_ is shared with other queries; the hit is returned as a copy, so the next query
    // cannot change it.
    if (Ray(origin, direction, distance, layerMask, scratchHits_, true) == 0) return std::nullopt;
    return scratchHits_.front();
}

int PhysicsWorld::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask,
                             std::vector<RaycastHit2D>& results) {
    return Ray(origin, direction, distance, layerMask, results, false);
}

// With several colliders at the point, the first one met is returned, not a topmost or nearest
// one. The direction stays zero because the hit's normal is not used.
Collider* PhysicsWorld::OverlapPoint(glm::vec2 point, uint32_t layerMask) {
    scratchHits_.clear();
    if (!finite(point)) return nullptr;
    const uint32_t stamp = NextStamp();
    for (int w = 0; w < kWorlds && scratchHits_.empty(); ++w) {
        if (!WorldMayHit(w, layerMask)) continue;
        const b2BroadPhase& bp = *BroadPhases(w);
        PointCollector inside(*this, bp, point, {0, 0}, layerMask, stamp, scratchHits_, true);
        bp.Query(&inside, PointBox(point));
    }
    return scratchHits_.empty() ? nullptr : scratchHits_.front().collider;
}

// ---------------------------------------------------------------- overlaps

int PhysicsWorld::Overlap(const QueryShape& shape, uint32_t layerMask, std::vector<Collider*>* results,
                          Collider** first) {
    if (results) results->clear();
    // Leaves *first as it was, so callers set it to null beforehand.
    if (!shape.Valid()) return 0;
    const uint32_t stamp = NextStamp();
    Collider* found = nullptr;
    // A list needs every world; a search for one collider ends with the first world that has one.
    for (int w = 0; w < kWorlds && (results || !found); ++w) {
        if (!WorldMayHit(w, layerMask)) continue;
        const b2BroadPhase& bp = *BroadPhases(w);
        ShapeCollector collect(*this, bp, shape, layerMask, stamp, results);
        bp.Query(&collect, shape.aabb);
        if (!found) found = collect.First();
    }
    if (first) *first = found;
    return results ? int(results->size()) : found ? 1 : 0;
}

Collider* PhysicsWorld::OverlapCircle(glm::vec2 point, float radius, uint32_t layerMask) {
    Collider* first = nullptr;
    Overlap(QueryShape::Circle(point, radius), layerMask, nullptr, &first);
    return first;
}

int PhysicsWorld::OverlapCircleAll(glm::vec2 point, float radius, uint32_t layerMask,
                                   std::vector<Collider*>& results) {
    return Overlap(QueryShape::Circle(point, radius), layerMask, &results, nullptr);
}

Collider* PhysicsWorld::OverlapBox(glm::vec2 point, glm::vec2 size, float angle, uint32_t layerMask) {
    Collider* first = nullptr;
    Overlap(QueryShape::Box(point, size, angle), layerMask, nullptr, &first);
    return first;
}

int PhysicsWorld::OverlapBoxAll(glm::vec2 point, glm::vec2 size, float angle, uint32_t layerMask,
                                std::vector<Collider*>& results) {
    return Overlap(QueryShape::Box(point, size, angle), layerMask, &results, nullptr);
}

// ---------------------------------------------------------------- casts

int PhysicsWorld::Cast(const QueryShape& shape, glm::vec2 direction, float distance, uint32_t layerMask,
                       std::vector<RaycastHit2D>& results, bool firstOnly) {
    results.clear();
    if (!shape.Valid() || !finite(direction)) return 0;
    const glm::vec2 u = unit(direction);
    const float d = u == glm::vec2(0, 0) ? 0.0f : reach(distance);
    // One box around the shape at its start and end, which also holds every place between them:
    // (0, 0) to (1, 1) moved by (5, 0) gives (0, 0) to (6, 1).
    b2AABB swept = shape.aabb;
    const b2Vec2 travel = b2::ToB2(u * d);
    swept.lowerBound = b2Min(swept.lowerBound, shape.aabb.lowerBound + travel);
    swept.upperBound = b2Max(swept.upperBound, shape.aabb.upperBound + travel);
    const uint32_t stamp = NextStamp();
    for (int w = 0; w < kWorlds; ++w) {
        if (!WorldMayHit(w, layerMask)) continue;
        const b2BroadPhase& bp = *BroadPhases(w);
        // results carries over from world to world, so a first-only cast ends with the nearest hit
        // of all worlds searched.
        CastCollector collect(*this, bp, shape, u, d, layerMask, stamp, results, firstOnly);
        bp.Query(&collect, swept);
    }
    std::sort(results.begin(), results.end(), NearestFirst);
    return int(results.size());
}

std::optional<RaycastHit2D> PhysicsWorld::CircleCast(glm::vec2 origin, float radius, glm::vec2 direction,
                                                     float distance, uint32_t layerMask) {
    if (Cast(QueryShape::Circle(origin, radius), direction, distance, layerMask, scratchHits_, true) == 0)
        return std::nullopt;
    return scratchHits_.front();
}

int PhysicsWorld::CircleCastAll(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                uint32_t layerMask, std::vector<RaycastHit2D>& results) {
    return Cast(QueryShape::Circle(origin, radius), direction, distance, layerMask, results, false);
}

std::optional<RaycastHit2D> PhysicsWorld::BoxCast(glm::vec2 origin, glm::vec2 size, float angle,
                                                  glm::vec2 direction, float distance, uint32_t layerMask) {
    if (Cast(QueryShape::Box(origin, size, angle), direction, distance, layerMask, scratchHits_, true) == 0)
        return std::nullopt;
    return scratchHits_.front();
}

// Gives one hit per collider, nearest first, even for colliders made of several pieces.
int PhysicsWorld::BoxCastAll(glm::vec2 origin, glm::vec2 size, float angle, glm::vec2 direction,
                             float distance, uint32_t layerMask, std::vector<RaycastHit2D>& results) {
    return Cast(QueryShape::Box(origin, size, angle), direction, distance, layerMask, results, false);
}

} // namespace rg
