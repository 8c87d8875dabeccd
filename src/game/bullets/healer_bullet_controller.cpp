/*
 * Lets an arrow heal instead of hurt by replacing its hit test. SetHealBullet supplies the amount,
 * the timer and the layers, and DidHit passes the first two to the healable it finds; until it is
 * called the layer mask is 0.
 */
#include "game/bullets/healer_bullet_controller.hpp"

#include "game/battlefield/healable.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics_world.hpp"

namespace game {

RG_REGISTER_TYPE(HealerBulletController, "HealerBulletController") {
    type.Base<ArrowController>()
        .State("currentHealPerSecond", &HealerBulletController::currentHealPerSecond)
        .State("currentHealTimer", &HealerBulletController::currentHealTimer)
        .State("layerMask", &HealerBulletController::layerMask);
}

void HealerBulletController::SetHealBullet(float healPerSecond, float healTimer, uint32_t layer) {
    currentHealPerSecond = healPerSecond;
    currentHealTimer = healTimer;
    layerMask = layer;
}

// Heals again at the next step while the budget lasts: it keeps no list of what it healed.
bool HealerBulletController::DidHit() {
    const glm::vec2 at = Position2D();
    // The box is tested at angle 0, so it doesn't turn with the dart.
    rg::Collider* hit = Physics().OverlapBox(at, hitbox, 0, layerMask);
    if (!hit) return false;
    ++hitTime;
    // The recorded hit point is the dart's own position, as the overlap test gives only a
    // collider.
    hitpos.assign(1, at);
    // A collider in the mask without a healable still counts as a hit and plays the sound.
    if (auto* healable = hit->Object().GetComponentInParent<IHealable>())
        healable->Heal(currentHealPerSecond, currentHealTimer);
    PlaySound();
    return true;
}

} // namespace game
