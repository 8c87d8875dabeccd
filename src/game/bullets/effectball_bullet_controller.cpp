/*
 * Flies a ball that turns its first contact into a timed area and deals no damage itself.
 * SetWeapon copies range, effect time and damage from the weapon's current ability, the inherited
 * flight tests for contact through DidHit, and the first contact goes through Hit, which spawns
 * the area and hands it this ball. The area reads its numbers from the ball, so SetWeapon has to
 * come before the flight.
 */
#include "game/bullets/effectball_bullet_controller.hpp"

#include "game/bullets/freeze_area_effect.hpp"
#include "game/bullets/return_later.hpp"
#include "game/enemies/hitable.hpp"
#include "game/weapons/modification.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(EffectballBulletController, "EffectballBulletController") {
    type.Base<RifleBulletController>()
        .Required("areaOfEffect", &EffectballBulletController::areaOfEffect)
        .Field("loopSound", &EffectballBulletController::loopSound)
        .State("range", &EffectballBulletController::range)
        .State("effectTime", &EffectballBulletController::effectTime)
        .State("damage", &EffectballBulletController::damage)
        .State("happend", &EffectballBulletController::happend);
}

void EffectballBulletController::SetWeapon(Weapon* weapon, int through) {
    BulletController::SetWeapon(weapon, through);
    const Modification* ability = weapon ? weapon->GetCurrentAbility() : nullptr;
    // Without an ability, or without current values, the three numbers keep what an earlier flight
    // left in them.
    if (const ModificationValue* v = ability ? ability->CurrentValues() : nullptr) {
        range = v->range;
        effectTime = v->freezeTime;
        damage = v->damage;
    }
    happend = false;
}

bool EffectballBulletController::DidHit() {
    const glm::vec2 at = Position2D();
    rg::Collider* touched = Physics().OverlapCircle(at, hitbox.x, weaponFiredFrom->AllowedToHit());
    // Once the area is made, further overlaps count as no hit, so one flight opens one area.
    if (!touched || happend) return false;
    Hit(1.5f, at);
    Damage(weaponFiredFrom->CurrentDamage() * damageMultiplier, HitableOf(touched));
    happend = true;
    PlaySound();
    ++hitTime;
    return true;
}

void EffectballBulletController::Damage(float, IHitable* hitable) {
    // The amount worked out in DidHit is dropped here; the ability's damage reaches targets
    // through the area instead.
    if (hitable) hitable->Damage(0, BulletEffect::None, 0);
}

void EffectballBulletController::Hit(float seconds, glm::vec2 pos) {
    BulletController::Hit(seconds, pos);
    if (areaOfEffect) {
        rg::SceneObject* area = GetRuntime().GetPool().Spawn(*areaOfEffect, {pos.x, pos.y, 0});
        if (auto* freeze = area->GetComponent<FreezeAreaEffect>()) {
            // Resets the area and copies the ball's numbers before its end is timed.
            freeze->SetWeapon(this);
            freeze->EndAfter(effectTime);
        } else {
            GetRuntime().Log().Error(area->Name() + ": the water ball's area needs a FreezeAreaEffect.");
            ReturnToPoolLater(area, effectTime);
        }
    }
    // A looping clip has no end of its own, so it gets the same lifetime as the area.
    if (loopSound) PlayClip(loopSound, true, effectTime);
}

} // namespace game
