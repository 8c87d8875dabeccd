/*
 * Deals damage over time to whatever overlaps the flame, in portions of one physics step for each
 * trigger callback.
 */
#include "game/bullets/flame_thrower_bullet_controller.hpp"

#include "game/enemies/hitable.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(FlameThrowerBulletController, "FlameThrowerBulletController") {
    type.Base<BulletController>().State("CanHit", &FlameThrowerBulletController::CanHit);
}

void FlameThrowerBulletController::Burn(rg::Collider& other) {
    if (!CanHit || !weaponFiredFrom || !Allowed(other)) return;
    // Damage is per second: 50 at a step of 0.02 s and a factor of 1 gives 1 per callback.
    // Colliders without a target are ignored.
    if (IHitable* target = HitableOf(&other))
        target->Damage(weaponFiredFrom->CurrentDamage() * GetRuntime().GetClock().FixedDeltaTime() *
                           damageMultiplier,
                       effect, EffectTime());
}

} // namespace game
