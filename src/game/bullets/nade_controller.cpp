/*
 * Launches a bullet with a single push and leaves the rest of the flight to its physics body.
 */
#include "game/bullets/nade_controller.hpp"

#include "game/weapons/weapon.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/rigidbody_2d.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(NadeController, "NadeController") {
    type.Base<BulletController>().State("throwPower", &NadeController::throwPower);
}

void NadeController::Fire(glm::vec2 movement) {
    if (!rigidbody) rigidbody = Object().GetComponent<rg::Rigidbody2D>();
    if (!rigidbody) {
        GetRuntime().Log().Error(Object().Name() + ": a thrown bullet needs a Rigidbody2D.");
        return;
    }
    // Without a weapon the last throw power is used again.
    if (weaponFiredFrom) throwPower = weaponFiredFrom->CurrentProjectileSpeed();
    // The length of `movement` scales the push too: direction (1, 0) at power 10 gives a force of
    // 300.
    rigidbody->AddForce(movement * throwPower * 30.0f, rg::ForceMode2D::Force);
}

} // namespace game
