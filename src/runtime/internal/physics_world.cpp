/*
 * Mirrors the scene's rigid bodies and colliders into two Box2D worlds and carries the results
 * back. One world is simulated and holds the rigid bodies and solid colliders; the other holds
 * triggers that have no rigid body above them. A fixed step pushes changed fields and transforms
 * into Box2D, steps, writes moved bodies back to their transforms, then tests trigger overlaps
 * itself. A collider uses either a static body of its own or the body of a Rigidbody2D, and its
 * slot number identifies it across the lists, counts and trigger pairs. The built and written
 * values kept on components record what Box2D last received, so unchanged ones cost a comparison.
 */
#include "runtime/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/internal/b2_geometry.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/rigidbody_2d.hpp"
#include "runtime/registry.hpp"
#include "runtime/runtime.hpp"

namespace rg {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Travel a MovePosition makes through the body's velocity in one step; Box2D caps it at 2.
constexpr float kMaxTravel = 0.9f * b2_maxTranslation;

// Box2D 2.4 has no const accessor of the user data.
Collider* colliderOf(const b2Fixture* f) {
    // BuildFixtures stores the collider's address here, so a collider must be detached before it
    // is destroyed, or its fixtures would point at freed memory.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

b2BodyType b2TypeOf(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// Equal, with NaN equal to NaN, so that a bad value counts as changed once.
bool same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

std::string describe(const Component& c) {
    return c.Object().Path() + ": " + (c.Type() ? c.Type()->name : std::string("component"));
}

} // namespace

// Solid contacts follow the layer table. Triggers never make Box2D contacts: their
// overlaps come from the world's own tests after the step.
class PhysicsWorld::ContactFilter final : public b2ContactFilter {
public:
    explicit ContactFilter(Runtime& runtime) : runtime_(runtime) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        const Collider* ca = colliderOf(a);
        const Collider* cb = colliderOf(b);
        // Layers are read live, but Box2D does not ask again about a contact it has already
        // accepted. SyncColliders therefore calls Refilter when an object changes layer.
        return ca && cb && runtime_.GetLayers().Collides(ca->Object().Layer(), cb->Object().Layer());
    }

private:
    Runtime& runtime_;
};

// Finds the colliders whose shapes overlap one listening collider (a broad-phase callback):
// every collider when it is a trigger, the triggers when it is solid.
class PhysicsWorld::TriggerScan {
public:
    TriggerScan(PhysicsWorld& world, const b2BroadPhase& bp, const Collider& scanner, uint32_t stamp)
        : world_(world), bp_(bp), scanner_(scanner), stamp_(stamp), layer_(scanner.Object().Layer()),
          collides_(world.runtime_.GetLayers().CollisionMask(layer_)) {}
    // Returning true tells the broad phase to go on, so a rejected candidate does not end the
    // query.
    bool QueryCallback(int32 proxyId) {
        const b2Fixture* fixture = b2::FixtureOf(bp_, proxyId);
        const Collider* other = colliderOf(fixture);
        ColliderSlots::Slot& s = world_.slots_[other->slot_];
        // A collider turns up once per fixture and again for each scanner fixture it is near. The
        // first sighting is enough, because CollidersOverlap compares the full fixture lists of
        // both sides.
        if (s.stamp == stamp_) return true;
        s.stamp = stamp_;
        if (!scanner_.builtTrigger_ && !other->builtTrigger_) return true;
        const SceneObject& otherObject = other->Object();
        // A pair of two listening sides is reported from the lower slot's scan only.
        if (otherObject.TriggerCallbacks() != 0 && other->slot_ < scanner_.slot_) return true;
        // The shift binds tighter than the &, so this reads the bit of the other object's layer:
        // with layer 5 and a mask of 0b100000 the result is 1. Masking with 31 keeps the shift
        // inside the 32-bit word.
        if (!(collides_ >> (otherObject.Layer() & 31) & 1u)) return true;
        if (&otherObject == &scanner_.Object()) return true;
        // Colliders carried by one rigid body do not trigger each other. front() needs a fixture
        // to exist, which FindTriggerContacts checks before it creates a scan.
        if (fixture->GetBody() == scanner_.fixtures_.front()->GetBody()) return true;
        if (world_.CollidersOverlap(scanner_, *other)) world_.triggers_.Add(scanner_.slot_, other->slot_);
        return true;
    }

private:
    PhysicsWorld& world_;
    const b2BroadPhase& bp_;
    const Collider& scanner_;
    uint32_t stamp_;
    // Must stay declared before collides_, whose initializer reads it; members are initialized in
    // declaration order.
    int layer_;
    uint32_t collides_; // layers the scanner's layer collides with
};

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), filter_(std::make_unique<ContactFilter>(runtime)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      sensors_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))), triggers_(slots_) {
    // Box2D keeps this raw pointer without owning it, so the filter has to stay alive while the
    // world steps.
    world_->SetContactFilter(filter_.get());
    // Bodies are teleported by code every step; a sleeping body would not notice a
    // static body moved into it, and the game has few dynamic bodies.
    world_->SetAllowSleeping(false);
    registered_.reserve(1024);
    bodies_.reserve(256);
    scratchColliders_.reserve(64);
    scratchHits_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Scenes go first, so nothing should be left; never leave a dangling world pointer.
    for (uint32_t i = 0; i < slots_.Size(); ++i)
        if (Collider* c = slots_[i].collider) {
            // The pointers are only forgotten here, because the bodies and fixtures belong to the
            // b2Worlds and are freed with them. With the slot reset, a later Unregister or Release
            // returns at once.
            c->world_ = nullptr;
            c->ownBody_ = nullptr;
            c->attached_ = nullptr;
            c->fixtures_.clear();
            c->slot_ = ColliderSlots::kNone;
        }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
}

int PhysicsWorld::TreeHeight() const {
    return std::max(world_->GetTreeHeight(), sensors_->GetTreeHeight());
}

const b2BroadPhase* PhysicsWorld::BroadPhases(int i) const {
    return &b2::BroadPhaseOf(i == 0 ? *world_ : *sensors_);
}

// Cheap rejection before a query. A bit in layersIn_ is set while at least one counted collider of
// that layer has fixtures in world i, so no common bit means nothing can be hit.
bool PhysicsWorld::WorldMayHit(int i, uint32_t layerMask) const {
    if (i == 1 && !queriesHitTriggers_) return false; // it holds triggers only
    return (layersIn_[i] & layerMask) != 0;
}

void PhysicsWorld::Count(const Collider& c) {
    // Dropping the earlier entry first lets callers count the same collider again after a rebuild
    // or layer change without counting it twice.
    Uncount(c);
    if (c.fixtures_.empty()) return;
    // A trigger attached to a rigid body counts for world 0, since its fixtures sit on that body
    // in the simulated world.
    const int world = c.ownBody_ && c.ownBody_->GetWorld() == sensors_.get() ? 1 : 0;
    const int layer = c.builtLayer_ & 31;
    if (counted_.size() <= c.slot_) counted_.resize(c.slot_ + 1, kUncounted);
    // World and layer share one byte: world 1 with layer 5 is stored as 1 << 5 | 5 = 37. Values
    // run from 0 to 63, so kUncounted has to lie outside that range.
    counted_[c.slot_] = uint8_t(world << 5 | layer);
    if (layerCount_[world][layer]++ == 0) layersIn_[world] |= 1u << layer;
}

void PhysicsWorld::Uncount(const Collider& c) {
    if (c.slot_ >= counted_.size() || counted_[c.slot_] == kUncounted) return;
    // Decodes what Count stored, for example 37 into world 1 and layer 5. The collider's present
    // layer or body may already differ, and using those would lower the wrong counter.
    const int world = counted_[c.slot_] >> 5, layer = counted_[c.slot_] & 31;
    counted_[c.slot_] = kUncounted;
    if (--layerCount_[world][layer] == 0) layersIn_[world] &= ~(1u << layer);
}

float PhysicsWorld::StepSeconds() const {
    return runtime_.GetClock().FixedDeltaTime();
}

glm::vec2 PhysicsWorld::Gravity() const {
    return b2::ToGlm(world_->GetGravity());
}
void PhysicsWorld::SetGravity(glm::vec2 g) {
    world_->SetGravity(b2::ToB2(g));
}

uint32_t PhysicsWorld::NextStamp() {
    // When the counter wraps to 0, old stamps in the slots could equal numbers about to be reused,
    // and a scan would skip colliders it had not seen. Clearing them and restarting at 1 prevents
    // that.
    if (++stamp_ == 0) {
        for (uint32_t i = 0; i < slots_.Size(); ++i)
            slots_[i].stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::FixedStep() {
    // Transforms go in before the step so that Box2D starts from where the scene has put things,
    // and the overlap tests follow the step so that they see the final poses.
    SyncTransforms();
    world_->Step(StepSeconds(), kVelocityIterations, kPositionIterations);
    // Box2D consumes a broad phase's buffer of moved proxies during Step, which sensors_ does not
    // get here.
    b2::DropMoves(*sensors_);
    WriteBack();
    FindTriggerContacts();
    triggers_.FinishStep();
}

void PhysicsWorld::SyncTransforms() {
    // Bodies come first because SyncColliders places attached colliders relative to the framePose_
    // refreshed here.
    SyncBodies();
    SyncColliders();
}

void PhysicsWorld::ApplyBodyFields(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    bool massChanged = !same(rb.mass, rb.builtMass_);
    if (rb.bodyType != rb.builtType_) {
        body->SetType(b2TypeOf(rb.bodyType));
        rb.builtType_ = rb.bodyType;
        // Both SetType and SetFixedRotation make Box2D recompute mass from the shapes, which
        // discards the authored mass. ApplyMass has to run after them to put it back.
        massChanged = true;
    }
    if (rb.freezeRotation != rb.builtFreezeRotation_) {
        body->SetFixedRotation(rb.freezeRotation);
        rb.builtFreezeRotation_ = rb.freezeRotation;
        massChanged = true;
    }
    if (!same(rb.gravityScale, rb.builtGravityScale_))
        body->SetGravityScale(rb.builtGravityScale_ = rb.gravityScale);
    if (!same(rb.drag, rb.builtDrag_)) body->SetLinearDamping(rb.builtDrag_ = rb.drag);
    if (!same(rb.angularDrag, rb.builtAngularDrag_))
        body->SetAngularDamping(rb.builtAngularDrag_ = rb.angularDrag);
    if (massChanged) ApplyMass(rb);
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody2D* rb : bodies_) {
        ApplyBodyFields(*rb);
        b2Body* body = rb->body_;
        Transform& t = rb->GetTransform();
        // framePose_ follows the transform, while bodyPose_ holds the last pose exchanged with
        // Box2D. Attached colliders are measured against the former.
        rb->framePose_ = PoseOf(Affine2D::Of(t));
        // Exact comparison is intended: the written values are copies of what was last seen or
        // set, so a difference means something other than WriteBack moved the object. Without this
        // test the physics' own results would be fed back as teleports.
        if (t.Position() != rb->writtenPosition_ || t.Rotation() != rb->writtenRotation_) {
            body->SetTransform(b2::ToB2(rb->framePose_.position), rb->framePose_.angle);
            rb->bodyPose_ = rb->framePose_;
            rb->writtenPosition_ = t.Position();
            rb->writtenRotation_ = t.Rotation();
        }
        // A pending move borrows the body's velocity for one step, so that the body sweeps to the
        // target and can meet things on the way. WriteBack restores the saved velocity.
        if (rb->moving_) {
            rb->velocityBeforeMove_ = b2::ToGlm(body->GetLinearVelocity());
            const glm::vec2 to = rb->moveTarget_ - b2::ToGlm(body->GetPosition());
            if (glm::length(to) < kMaxTravel) {
                // Distance over step time: a target 0.5 away with a step of 0.02 s gives a speed
                // of 25.
                body->SetLinearVelocity(b2::ToB2(to / StepSeconds()));
            } else {
                // Box2D caps a step's travel at b2_maxTranslation: farther moves teleport
                // and stand still for the step.
                body->SetTransform(b2::ToB2(rb->moveTarget_), body->GetAngle());
                body->SetLinearVelocity(b2Vec2(0, 0));
            }
        }
    }
}

void PhysicsWorld::SyncColliders() {
    for (size_t i = 0; i < registered_.size(); ++i) {
        Collider& c = *slots_[registered_[i]].collider;
        // RemoveBody can leave a registered collider with neither kind of body when its object is
        // inactive. It gets one here on the next sync.
        if (!c.ownBody_ && !c.attached_) {
            Attach(c);
            continue;
        }
        if (c.ownBody_ && c.isTrigger != c.builtTrigger_) { // into the other world
            Detach(c);
            Attach(c);
            continue;
        }
        const Affine2D a = Affine2D::Of(c.GetTransform());
        // A changed trigger flag gets this far only for a collider on a rigid body. That body
        // stays in the simulated world, so new fixtures are enough.
        bool rebuild = c.isTrigger != c.builtTrigger_ || c.ShapeFieldsChanged();
        if (!(a == c.objectAffine_)) {
            c.objectAffine_ = a;
            Pose2D frame = c.attached_ ? c.attached_->framePose_ : PoseOf(a);
            if (c.ownBody_ && (b2::ToGlm(c.ownBody_->GetPosition()) != frame.position ||
                               c.ownBody_->GetAngle() != frame.angle))
                c.ownBody_->SetTransform(b2::ToB2(frame.position), frame.angle);
            // When a collider moves along with its body, its place in the body's frame stays the
            // same and the fixtures are kept. The tolerance absorbs rounding, and comparing with
            // the affine used for the last build keeps small changes from adding up unnoticed. A
            // changed scale does show up here, because a pose carries only position and angle.
            rebuild = rebuild || !NearlyEqual(RelativeTo(frame, a), c.builtAffine_);
        }
        if (rebuild) {
            BuildFixtures(c);
        } else if (c.Object().Layer() != c.builtLayer_) {
            // The shapes are still right, so Box2D is only asked to filter the contacts again, and
            // Count moves the collider to its new layer.
            for (b2Fixture* f : c.fixtures_)
                f->Refilter();
            c.builtLayer_ = c.Object().Layer();
            Count(c);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (rb->moving_) {
            body->SetLinearVelocity(b2::ToB2(rb->velocityBeforeMove_));
            rb->moving_ = false;
        }
        if (body->GetType() == b2_staticBody) continue;
        const Pose2D now{b2::ToGlm(body->GetPosition()), body->GetAngle()};
        // A body that did not move leaves its transform untouched, so resting objects are not
        // rewritten every step.
        if (now == rb->bodyPose_) continue;
        Transform& t = rb->GetTransform();
        // Box2D knows nothing of depth, so the object's own z is kept.
        t.SetPosition({now.position, t.Position().z});
        // Only the change in angle is applied, about the world z axis, which preserves any tilt
        // about x or y. A body going from 0.1 to 0.3 rad turns the object by 0.2.
        if (now.angle != rb->bodyPose_.angle)
            t.SetRotation(glm::angleAxis(now.angle - rb->bodyPose_.angle, glm::vec3(0, 0, 1)) * t.Rotation());
        rb->bodyPose_ = now;
        // Read back through the transform, so that the next SyncBodies compares like with like and
        // does not take this write for an outside move.
        rb->writtenPosition_ = t.Position();
        rb->writtenRotation_ = t.Rotation();
    }
}

// Only colliders of objects with a trigger callback look for their overlaps, so the cost
// follows the colliders that are listened to and the pairs they find, not the crowd around
// them: objects nobody listens to (enemies among enemies) never query the broad phase.
void PhysicsWorld::FindTriggerContacts() {
    triggers_.BeginStep();
    for (size_t i = 0; i < registered_.size(); ++i) {
        const uint32_t slot = registered_[i];
        const Collider& c = *slots_[slot].collider;
        if (c.fixtures_.empty() || c.Object().TriggerCallbacks() == 0) continue;
        const uint32_t stamp = NextStamp();
        // Stamping the scanner's own slot makes the callback skip it when the query finds its own
        // fixtures.
        slots_[slot].stamp = stamp;
        const uint32_t collides = runtime_.GetLayers().CollisionMask(c.Object().Layer());
        for (int w = 0; w < kWorlds; ++w) {
            if (!(layersIn_[w] & collides)) continue;
            const b2BroadPhase& bp = *BroadPhases(w);
            TriggerScan scan(*this, bp, c, stamp);
            for (const b2Fixture* f : c.fixtures_)
                bp.Query(&scan, f->GetAABB(0));
        }
    }
}

bool PhysicsWorld::CollidersOverlap(const Collider& a, const Collider& b) const {
    for (const b2Fixture* fa : a.fixtures_)
        for (const b2Fixture* fb : b.fixtures_) {
            // Box comparison spares the exact test for distant pairs. Circles and polygons have a
            // single child shape in Box2D, hence index 0.
            if (!b2TestOverlap(fa->GetAABB(0), fb->GetAABB(0))) continue;
            if (b2::Overlaps(b2::CoreOf(*fa->GetShape()), fa->GetBody()->GetTransform(),
                             b2::CoreOf(*fb->GetShape()), fb->GetBody()->GetTransform()))
                return true;
        }
    return false;
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Register(Collider& c) {
    // A slot outlives registration: Unregister keeps it and Release gives it up, so a collider
    // that is registered again reuses its number.
    if (c.slot_ == ColliderSlots::kNone) {
        c.slot_ = slots_.Allocate(&c);
        c.world_ = this;
    }
    if (slots_[c.slot_].registered != ColliderSlots::kNone) return;
    slots_[c.slot_].registered = uint32_t(registered_.size());
    registered_.push_back(c.slot_);
    Attach(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.slot_ == ColliderSlots::kNone || slots_[c.slot_].registered == ColliderSlots::kNone) return;
    // Detach does not touch the trigger pairs, so they have to be told separately, while the slot
    // is still valid.
    triggers_.Ended(c.slot_, c.Object().ActiveInHierarchy());
    Detach(c);
    // Removal in constant time by moving the last entry into the gap. With slots 4, 7, 9, removing
    // 4 leaves 9, 7 and slot 9 now records index 0. If the collider is itself last, its index is
    // rewritten first, so the reset to kNone must come at the end.
    const uint32_t index = slots_[c.slot_].registered;
    const uint32_t last = registered_.back();
    registered_[index] = last;
    slots_[last].registered = index;
    registered_.pop_back();
    slots_[c.slot_].registered = ColliderSlots::kNone;
}

void PhysicsWorld::ColliderDestroyed(Collider& c) {
    if (c.slot_ != ColliderSlots::kNone) triggers_.Destroyed(c.slot_);
}

void PhysicsWorld::Release(Collider& c) {
    if (c.slot_ == ColliderSlots::kNone) return;
    // Must come before the slot is freed, since unregistering looks everything up by slot.
    Unregister(c);
    slots_.Free(c.slot_);
    c.slot_ = ColliderSlots::kNone;
    c.world_ = nullptr;
}

// Finds the nearest usable body, starting at the collider's own object and going up through the
// parents. A Rigidbody2D whose body_ is null or that is not active is passed over, and RemoveBody
// relies on this. Null means the collider needs a static body of its own.
Rigidbody2D* PhysicsWorld::OwnerBodyOf(const Collider& c) const {
    for (const SceneObject* o = &c.Object(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
                rb && rb->body_ && rb->IsActiveAndEnabled())
                return rb;
    return nullptr;
}

// Expects a collider without any body; callers that switch bodies run Detach first, or the old
// body would be leaked.
void PhysicsWorld::Attach(Collider& c) {
    c.objectAffine_ = Affine2D::Of(c.GetTransform());
    if (Rigidbody2D* rb = OwnerBodyOf(c)) {
        c.attached_ = rb;
        rb->colliders_.push_back(&c);
    } else {
        const Pose2D pose = PoseOf(c.objectAffine_);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = b2::ToB2(pose.position);
        def.angle = pose.angle;
        c.ownBody_ = (c.isTrigger ? sensors_ : world_)->CreateBody(&def);
    }
    BuildFixtures(c);
}

void PhysicsWorld::Detach(Collider& c) {
    Uncount(c);
    if (c.ownBody_) {
        // The world is taken from the body because isTrigger may already have its new value when
        // SyncColliders calls this. Destroying the body also destroys its fixtures.
        c.ownBody_->GetWorld()->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (Rigidbody2D* rb = c.attached_) {
        if (rb->body_)
            for (b2Fixture* f : c.fixtures_)
                rb->body_->DestroyFixture(f);
        rb->colliders_.erase(std::remove(rb->colliders_.begin(), rb->colliders_.end(), &c),
                             rb->colliders_.end());
        c.attached_ = nullptr;
        // Removing fixtures makes Box2D recompute the mass from the remaining shapes, so the
        // authored mass is applied again.
        ApplyMass(*rb);
    }
    c.fixtures_.clear();
}

void PhysicsWorld::BuildFixtures(Collider& c) {
    b2Body* body = c.ownBody_ ? c.ownBody_ : c.attached_->body_;
    for (b2Fixture* f : c.fixtures_)
        body->DestroyFixture(f);
    c.fixtures_.clear();
    // Pieces are kept in the collider's local space, so a change of scale, trigger flag or body
    // reuses them and only the fixtures are made anew.
    if (!c.piecesBuilt_ || c.ShapeFieldsChanged()) {
        c.pieces_.clear();
        std::string error;
        if (!c.MakePieces(c.pieces_, error)) {
            runtime_.Log().Error(describe(c) + " has no shape: it " + error);
            c.pieces_.clear();
        }
        // Remembered even after a failure, so the error is logged once and the collider stays
        // without fixtures until a shape field changes.
        c.RememberShapeFields();
        c.piecesBuilt_ = true;
    }
    const Pose2D frame = c.attached_ ? c.attached_->framePose_ : PoseOf(c.objectAffine_);
    const Affine2D rel = RelativeTo(frame, c.objectAffine_);
    const float radiusScale = RadiusScale(rel.linear);
    b2FixtureDef def;
    def.density = 1;
    def.friction = kFriction;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const ShapePiece& piece : c.pieces_) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (piece.kind == ShapePiece::Kind::Circle) {
            // Vertices and centres go through the full relative affine, but a Box2D circle cannot
            // become an ellipse, so its radius takes a single scale factor.
            circle.m_p = b2::ToB2(rel.Apply(piece.center));
            circle.m_radius = piece.radius * radiusScale;
            def.shape = &circle;
        } else {
            glm::vec2 points[kMaxPieceVertices];
            for (int i = 0; i < piece.count; ++i)
                points[i] = rel.Apply(piece.points[size_t(i)]);
            if (!b2::MakePolygon(points, piece.count, polygon)) continue; // scaled below the weld distance
            def.shape = &polygon;
        }
        // Box2D clones the shape in CreateFixture, which is why the shapes can live on the stack
        // for one pass of the loop.
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    c.builtAffine_ = rel;
    c.builtTrigger_ = c.isTrigger;
    c.builtLayer_ = c.Object().Layer();
    // Has to follow the fixture loop, since a collider that ended up with no fixtures is left
    // uncounted.
    Count(c);
    if (c.attached_) ApplyMass(*c.attached_);
}

// ---------------------------------------------------------------- rigid bodies

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    rb.world_ = this;
    if (rb.body_) return;
    Transform& t = rb.GetTransform();
    const Pose2D pose = PoseOf(Affine2D::Of(t));
    b2BodyDef def;
    def.type = b2TypeOf(rb.bodyType);
    def.position = b2::ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = b2::ToB2(rb.velocity_);
    // The component keeps its angular velocity in degrees per second, whereas Box2D works in
    // radians.
    def.angularVelocity = glm::radians(rb.angularVelocity_);
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.drag;
    def.angularDamping = rb.angularDrag;
    def.fixedRotation = rb.freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.builtType_ = rb.bodyType;
    rb.builtGravityScale_ = rb.gravityScale;
    rb.builtDrag_ = rb.drag;
    rb.builtAngularDrag_ = rb.angularDrag;
    rb.builtFreezeRotation_ = rb.freezeRotation;
    rb.writtenPosition_ = t.Position();
    rb.writtenRotation_ = t.Rotation();
    rb.bodyPose_ = rb.framePose_ = pose;
    rb.listIndex_ = uint32_t(bodies_.size());
    bodies_.push_back(&rb);
    // Colliders below that now move with this body instead of on their own.
    scratchColliders_.clear();
    // Includes the body's own object. A collider below a nearer active body keeps that one,
    // because OwnerBodyOf must return this body before anything is switched.
    rb.Object().GetComponentsInChildren<Collider>(scratchColliders_);
    for (Collider* c : scratchColliders_)
        if (c->slot_ != ColliderSlots::kNone && slots_[c->slot_].registered != ColliderSlots::kNone &&
            c->attached_ != &rb && OwnerBodyOf(*c) == &rb) {
            Detach(*c);
            Attach(*c);
        }
    // Needed even when no collider was switched: BuildFixtures would not have run, and the mass
    // would not have been set.
    ApplyMass(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Works on a copy because Detach erases from rb.colliders_, which would invalidate a loop over
    // it.
    scratchColliders_.assign(rb.colliders_.begin(), rb.colliders_.end());
    for (Collider* c : scratchColliders_)
        Detach(*c);
    b2Body* body = rb.body_;
    // Cleared after the detaching, which still needs the body to destroy fixtures, and before the
    // attaching, so that OwnerBodyOf does not pick this body again.
    rb.body_ = nullptr;
    // Colliders whose object stays active move on their own (or with a body further up).
    for (Collider* c : scratchColliders_)
        if (slots_[c->slot_].registered != ColliderSlots::kNone && c->Object().ActiveInHierarchy())
            Attach(*c);
    world_->DestroyBody(body);
    rb.velocity_ = {0, 0};
    rb.angularVelocity_ = 0;
    rb.moving_ = false;
    const uint32_t index = rb.listIndex_;
    // The last body fills the gap and learns its new index. When rb is the last one this rewrites
    // its own index, which is then reset below.
    bodies_[index] = bodies_.back();
    bodies_[index]->listIndex_ = index;
    bodies_.pop_back();
    rb.listIndex_ = UINT32_MAX;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    float mass = rb.mass;
    // Written as !(mass > 0) so that NaN is caught together with zero and negative values.
    if (!(mass > 0) || !std::isfinite(mass)) {
        if (!same(rb.mass, rb.builtMass_))
            runtime_.Log().Error(describe(rb) + " mass must be a positive number; using 0.0001");
        mass = 0.0001f;
    }
    // Stores the authored value, not the substitute, so a bad mass is reported once rather than on
    // each call. It is recorded for static and kinematic bodies too; a later change to dynamic
    // runs this method again.
    rb.builtMass_ = rb.mass;
    if (body->GetType() != b2_dynamicBody) return;
    // Box2D's inertia from the shapes (density 1), scaled to the authored mass.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    // Box2D gives and takes inertia about the body's origin, so the offset term is removed, the
    // rest scaled, and the term added back for the new mass. A 1 by 1 box centred 2 from the
    // origin has mass 1 and inertia 1/6 + 4; with an authored mass of 3 it becomes 3/6 + 12 =
    // 12.5. A body without shapes has no mass to divide by, hence the guard.
    const float centreInertia = md.I - md.mass * b2Dot(md.center, md.center);
    md.I = (md.mass > 0 ? centreInertia * mass / md.mass : 0) + mass * b2Dot(md.center, md.center);
    md.mass = mass;
    body->SetMassData(&md);
}

} // namespace rg
