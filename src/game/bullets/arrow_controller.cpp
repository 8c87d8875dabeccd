/*
 * Throws a bullet with one push on its rigid body and, after the core's step, turns its right axis
 * along the velocity.
 */
#include "game/bullets/arrow_controller.hpp"

#include <cmath>

#include <glm/gtx/vector_angle.hpp>

#include "runtime/field_traits.hpp"
#include "runtime/physics/rigidbody_2d.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(ArrowController, "ArrowController") {
    type.Base<BulletController>();
}

rg::Rigidbody2D* ArrowController::Body() {
    // Looked up again as long as it is null, so a body that was found is kept through every later
    // shot.
    if (!rigidbody) {
        rigidbody = Object().GetComponent<rg::Rigidbody2D>();
        if (!rigidbody) GetRuntime().Log().Error(Object().Name() + ": a thrown bullet needs a Rigidbody2D.");
    }
    return rigidbody;
}

void ArrowController::Fire(glm::vec2 movement) {
    if (rg::Rigidbody2D* body = Body()) body->AddForce(movement * 80.0f, rg::ForceMode2D::Force);
}

void ArrowController::FixedUpdate() {
    BulletController::FixedUpdate();
    // Nothing is turned until Fire has found the body.
    if (!rigidbody) return;
    const glm::vec2 velocity = rigidbody->Velocity();
    const glm::vec2 right = Right2D();
    // A body at rest has no direction, and normalizing a zero vector would put NaN into the
    // rotation.
    if (glm::length(velocity) < 1e-5f || glm::length(right) < 1e-5f) return;
    const float angle = glm::degrees(glm::angle(glm::normalize(right), glm::normalize(velocity)));
    GetTransform().Rotate({0, 0, 360.0f - angle});
}

} // namespace game
