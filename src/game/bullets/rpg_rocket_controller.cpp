/*
 * Detects a rocket's contact with three rays and turns it into a blast whose damage falls off with
 * distance. DidHit finds the struck collider, gathers everything within `radius` of the impact
 * point, damages each target through the base class, and then shows the effect and plays the
 * sound. Flight and direction come from the rifle bullet.
 */
#include "game/bullets/rpg_rocket_controller.hpp"

#include <optional>

#include "game/enemies/hitable.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(RpgRocketController, "RpgRocketController") {
    type.Base<RifleBulletController>()
        .Field("radius", &RpgRocketController::radius)
        .Field("secondPoint", &RpgRocketController::secondPoint)
        .Field("thirdPoint", &RpgRocketController::thirdPoint);
}

namespace {
// The object whose position a blast measures from: the collider's parent object, or the
// collider's own object when it has no parent.
const rg::SceneObject& Anchor(const rg::Collider& c) {
    const rg::SceneObject* parent = c.Object().Parent();
    return parent ? *parent : c.Object();
}
} // namespace

bool RpgRocketController::DidHit() {
    const uint32_t mask = weaponFiredFrom->AllowedToHit();
    const glm::vec2 at = Position2D(), right = Right2D();
    // The offsets are added in world axes and don't turn with the rocket; all three rays point
    // along its right side.
    const glm::vec2 starts[3] = {at, at + glm::vec2(secondPoint), at + glm::vec2(thirdPoint)};
    std::optional<rg::RaycastHit2D> first;
    for (const glm::vec2& start : starts) {
        first = Physics().Raycast(start, right, hitbox.x, mask);
        // The order of the starts decides, not the distance: a hit from the centre wins over a
        // nearer one from the other two.
        if (first) break;
    }
    if (!first) return false;
    ++hitTime;
    const glm::vec2 c = first->point;
    hitpos.assign(1, c);
    Physics().OverlapCircleAll(c, radius, mask, inBlast_);
    const rg::Collider& struck = *first->collider;
    for (rg::Collider* collider : inBlast_) {
        // Parents are compared only when both colliders have one; otherwise both sides use their
        // own objects, so the two positions are of the same kind.
        const bool bothParented = collider->Object().Parent() && struck.Object().Parent();
        const glm::vec3 a = bothParented ? Anchor(*collider).GetTransform().Position()
                                         : collider->Object().GetTransform().Position();
        const glm::vec3 b = bothParented ? Anchor(struck).GetTransform().Position()
                                         : struck.Object().GetTransform().Position();
        // Distance runs from the struck target's position, not from the impact point, and ignores
        // z. With radius 4 and damage 100, the struck target at distance 0 takes 100 and one at
        // distance 1 takes 75.
        const float d = glm::length(glm::vec2(a - b));
        // Not clamped: a target whose root stands beyond the radius takes a negative amount.
        BulletController::Damage((1 - d / radius) * weaponFiredFrom->CurrentDamage() * damageMultiplier,
                                 HitableOf(collider));
    }
    Hit(3, c);
    PlaySound();
    return true;
}

void RpgRocketController::Die() {
    // Goes straight to the pool without running the base class's Die.
    GetRuntime().GetPool().Despawn(&Object());
}

} // namespace game
