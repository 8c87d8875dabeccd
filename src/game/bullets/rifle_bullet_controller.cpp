/*
 * Moves a bullet in a straight line, one physics step at a time, after the base hit test has run
 * at the old position.
 */
#include "game/bullets/rifle_bullet_controller.hpp"

#include "game/weapons/weapon.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(RifleBulletController, "RifleBulletController") {
    type.Base<BulletController>().State("movement", &RifleBulletController::movement);
}

void RifleBulletController::FixedUpdate() {
    BulletController::FixedUpdate();
    // Checked after the base step, because that step can end the flight.
    if (!weaponFiredFrom) return;
    const float step = weaponFiredFrom->CurrentProjectileSpeed() * GetRuntime().GetClock().FixedDeltaTime();
    // At speed 20 and a step of 0.02 s a direction of length 1 moves 0.4 units; a longer one flies
    // faster.
    GetTransform().Translate(glm::vec3(movement * step, 0));
}

} // namespace game
