/*
 * Forwards a collider's lifecycle events to the physics world and computes its world box through
 * the derived shape's ExtendBounds.
 */
#include "runtime/physics/collider.hpp"

#include <limits>

#include "runtime/field_traits.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/runtime.hpp"

namespace rg {

RG_REGISTER_TYPE(Collider, "Collider2D") {
    type.Field("isTrigger", &Collider::isTrigger).Field("offset", &Collider::offset);
}

Collider::~Collider() {
    if (world_) world_->Release(*this);
}

void Collider::OnEnable() {
    // Asks the runtime for the world, since `world_` can still be null here.
    GetRuntime().Service<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->ColliderDestroyed(*this);
}

Bounds2D Collider::Bounds() const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // An inverted box, so that the first point added sets both limits. If nothing is added, min
    // stays above max and the result is a zero-size box at the object's origin.
    glm::vec2 min(inf), max(-inf);
    ExtendBounds(Affine2D::Of(GetTransform()), min, max);
    if (min.x > max.x) return {Affine2D::Of(GetTransform()).translation, {0, 0}};
    return Bounds2D::FromMinMax(min, max);
}

} // namespace rg
