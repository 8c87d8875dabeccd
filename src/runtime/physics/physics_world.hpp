#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/physics/collider_slots.hpp"
#include "runtime/physics/raycast_hit_2d.hpp"
#include "runtime/physics/trigger_contacts.hpp"
#include "runtime/subsystem.hpp"

class b2World;
class b2Fixture;
class b2Shape;
class b2BroadPhase;

namespace rg {

class Collider;
class Rigidbody2D;
class Runtime;

// The 2D physics of one runtime (runtime.Service<PhysicsWorld>()), on Box2D.
//
// Each fixed step, after the components' FixedUpdate: transforms moved by code are
// written to the bodies, the world steps 0.02 s, dynamic and moving kinematic bodies
// write their pose back, and then trigger contacts are found by the world's own overlap
// tests (broad phase + exact shape test, diffed step to step; Box2D makes no contact
// between two bodies moved by code) and delivered, never from inside Box2D.
//
// Triggers without a rigid body (enemies, zones, portals) live in a second Box2D world
// that never steps: they make no Box2D contacts, and the stepped world's per-step memory
// (a fixed 100 KiB, then the heap) grows with all of its bodies, so that thousands of
// walking enemies would overflow it every step. Queries and trigger tests see both.
//
// Queries see colliders as of the last step, or of their enabling if later; call
// SyncTransforms() first to see code moves made since. A layer mask selects colliders by
// their object's layer (bit 1 << layer). Queries hit triggers unless
// SetQueriesHitTriggers(false). A ray or cast that starts inside a collider hits it at
// distance 0, with the point at the origin and the normal against the direction, unless
// SetQueriesStartInColliders(false). The "All" forms fill the caller's vector (cleared
// first; reserve it to avoid allocations) with one result per collider and return the
// count; ray and cast results are nearest first. Distances above kMaxDistance (also an
// infinite one) are cut to it. Directions need not be unit length; a zero direction
// makes the query a test at its origin.
//
// Layer-to-layer collision (Layers::Collides) holds for solid contacts and trigger
// contacts alike; queries are filtered only by their mask.
class PhysicsWorld final : public Subsystem {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2); // all but "Ignore Raycast"
    static constexpr float kMaxDistance = 1e5f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep() override;
    // Writes transforms moved by code and changed collider fields to the world now.
    void SyncTransforms();

    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 g);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool v) { queriesHitTriggers_ = v; }
    bool QueriesStartInColliders() const { return queriesStartInColliders_; }
    void SetQueriesStartInColliders(bool v) { queriesStartInColliders_ = v; }

    // --- queries ---
    std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                        uint32_t layerMask = kDefaultRaycastLayers);
    int RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask,
                   std::vector<RaycastHit2D>& results);
    Collider* OverlapPoint(glm::vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    Collider* OverlapCircle(glm::vec2 point, float radius, uint32_t layerMask = kDefaultRaycastLayers);
    int OverlapCircleAll(glm::vec2 point, float radius, uint32_t layerMask, std::vector<Collider*>& results);
    // `size` is the whole box; `angle` in degrees, counter-clockwise.
    Collider* OverlapBox(glm::vec2 point, glm::vec2 size, float angle,
                         uint32_t layerMask = kDefaultRaycastLayers);
    int OverlapBoxAll(glm::vec2 point, glm::vec2 size, float angle, uint32_t layerMask,
                      std::vector<Collider*>& results);
    std::optional<RaycastHit2D> CircleCast(glm::vec2 origin, float radius, glm::vec2 direction,
                                           float distance = kInfinity,
                                           uint32_t layerMask = kDefaultRaycastLayers);
    int CircleCastAll(glm::vec2 origin, float radius, glm::vec2 direction, float distance, uint32_t layerMask,
                      std::vector<RaycastHit2D>& results);
    std::optional<RaycastHit2D> BoxCast(glm::vec2 origin, glm::vec2 size, float angle, glm::vec2 direction,
                                        float distance = kInfinity,
                                        uint32_t layerMask = kDefaultRaycastLayers);
    int BoxCastAll(glm::vec2 origin, glm::vec2 size, float angle, glm::vec2 direction, float distance,
                   uint32_t layerMask, std::vector<RaycastHit2D>& results);

    // --- figures ---
    size_t ColliderCount() const { return registered_.size(); }
    size_t BodyCount() const { return bodies_.size(); }
    size_t TriggerContactCount() const { return triggers_.Count(); }
    int TreeHeight() const;

    // --- used by the components ---
    void Register(Collider& c);
    void Unregister(Collider& c);
    void ColliderDestroyed(Collider& c);
    void Release(Collider& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    // Gives the body the component's current fields (type, mass, gravity, drag...).
    void ApplyBodyFields(Rigidbody2D& rb);
    float StepSeconds() const;

private:
    class ContactFilter;
    class RayCollector;
    class PointCollector;
    class ShapeCollector;
    class CastCollector;
    class TriggerScan;
    struct QueryShape;

    void SyncBodies();
    void SyncColliders();
    void WriteBack();
    void FindTriggerContacts();
    // The broad phases of both worlds, for queries.
    static constexpr int kWorlds = 2;
    const b2BroadPhase* BroadPhases(int i) const;
    // Whether world `i` holds a collider a query of this mask can hit.
    bool WorldMayHit(int i, uint32_t layerMask) const;
    // Counts a collider's fixtures under their world and layer, again after they were built
    // or refiltered; Uncount takes them out.
    void Count(const Collider& c);
    void Uncount(const Collider& c);
    Rigidbody2D* OwnerBodyOf(const Collider& c) const;
    void Attach(Collider& c);
    void Detach(Collider& c);
    void BuildFixtures(Collider& c);
    bool CollidersOverlap(const Collider& a, const Collider& b) const;
    // The collider of a fixture when it passes the mask and the trigger flag.
    Collider* Accept(const b2Fixture* fixture, uint32_t layerMask) const;
    int Ray(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask,
            std::vector<RaycastHit2D>& results, bool firstOnly);
    int Overlap(const QueryShape& shape, uint32_t layerMask, std::vector<Collider*>* results,
                Collider** first);
    int Cast(const QueryShape& shape, glm::vec2 direction, float distance, uint32_t layerMask,
             std::vector<RaycastHit2D>& results, bool firstOnly);
    uint32_t NextStamp();
    // Nearest first; equal distances by collider slot, so that runs repeat exactly.
    static bool NearestFirst(const RaycastHit2D& a, const RaycastHit2D& b);

    Runtime& runtime_;
    std::unique_ptr<ContactFilter> filter_;
    std::unique_ptr<b2World> world_;   // bodies, solid colliders, and triggers on a rigid body
    std::unique_ptr<b2World> sensors_; // triggers of their own: never stepped, only queried
    ColliderSlots slots_;
    TriggerContacts triggers_;
    std::vector<uint32_t> registered_; // slots of the colliders in the simulation
    std::vector<Rigidbody2D*> bodies_; // live rigid bodies
    std::vector<Collider*> scratchColliders_;
    // By slot: the world (bit 5) and layer a collider is counted under; kUncounted: none.
    static constexpr uint8_t kUncounted = 0xFF;
    std::vector<uint8_t> counted_;
    uint32_t layerCount_[kWorlds][32] = {};
    uint32_t layersIn_[kWorlds] = {}; // bit per layer with a collider counted in the world
    std::vector<RaycastHit2D> scratchHits_;
    uint32_t stamp_ = 0;
    bool queriesHitTriggers_ = true;
    bool queriesStartInColliders_ = true;
};

} // namespace rg
