/*
 * Passes a component's motion calls to its Box2D body while the physics world has one for it.
 * Enabling adds the component to the world, and disabling or destroying it removes it. Without a
 * body, velocities are kept in the component's own fields, position and rotation come from the
 * transform, and forces and moves are dropped.
 */
#include "runtime/physics/rigidbody_2d.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/internal/b2_geometry.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/runtime.hpp"

namespace rg {

RG_REGISTER_TYPE(Rigidbody2D, "Rigidbody2D") {
    type.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    GetRuntime().Service<PhysicsWorld>().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

glm::vec2 Rigidbody2D::Velocity() const {
    return body_ ? b2::ToGlm(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 v) {
    if (!body_) {
        velocity_ = v;
        return;
    }
    world_->ApplyBodyFields(*this); // a type changed just before would reset it later
    body_->SetLinearVelocity(b2::ToB2(v));
}

// Box2D works in radians, this interface in degrees: 180 degrees per second reaches the body as
// about 3.14.
float Rigidbody2D::AngularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) {
        angularVelocity_ = degreesPerSecond;
        return;
    }
    world_->ApplyBodyFields(*this);
    body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!body_) return;
    world_->ApplyBodyFields(*this); // the mass and type the caller just set count
    // An impulse changes the velocity at once, a force acts over the next step; `true` wakes a
    // sleeping body.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2::ToB2(force), true);
    else
        body_->ApplyForceToCenter(b2::ToB2(force), true);
}

// Only records the target; the body does not move here, and a second call replaces the first
// target.
void Rigidbody2D::MovePosition(glm::vec2 position) {
    if (!body_) return;
    moveTarget_ = position;
    moving_ = true;
}

glm::vec2 Rigidbody2D::Position() const {
    return body_ ? b2::ToGlm(body_->GetPosition()) : glm::vec2(GetTransform().Position());
}

float Rigidbody2D::Rotation() const {
    return glm::degrees(body_ ? body_->GetAngle() : PoseOf(Affine2D::Of(GetTransform())).angle);
}

} // namespace rg
