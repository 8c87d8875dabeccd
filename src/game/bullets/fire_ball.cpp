/*
 * Moves a burning ball across the field at a fixed speed and keeps a looping sound alive for
 * exactly one flight. Fire stores the direction and starts the sound, FixedUpdate moves the ball,
 * trigger contacts go to Burn, and Die releases the sound before the ball returns to the pool.
 */
#include "game/bullets/fire_ball.hpp"

#include "game/enemies/hitable.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(FireBall, "FireBall") {
    type.Base<BulletController>().State("movement", &FireBall::movement);
}

void FireBall::Fire(glm::vec2 direction) {
    movement = direction;
    // A sound still held from before is returned first, since overwriting the pointer would leave
    // it looping.
    if (sound_) GetRuntime().GetPool().Despawn(sound_);
    sound_ = impact ? PlayClip(impact, true, -1) : nullptr;
}

void FireBall::Die() {
    if (sound_) GetRuntime().GetPool().Despawn(sound_);
    sound_ = nullptr;
    BulletController::Die();
}

// Torn down with its scene, the sound may be gone already: it is only forgotten.
void FireBall::OnDisable() {
    if (!Object().ActiveInHierarchy()) sound_ = nullptr;
}

bool FireBall::IsOutScreen() {
    const float x = GetTransform().Position().x;
    return x > 35 || x < -35;
}

void FireBall::FixedUpdate() {
    BulletController::FixedUpdate();
    if (!weaponFiredFrom) return;
    // With direction (1, 0) and a step of 0.02 s the ball moves 0.2 units.
    GetTransform().Translate(glm::vec3(movement * 10.0f * GetRuntime().GetClock().FixedDeltaTime(), 0));
}

void FireBall::Burn(rg::Collider& other) {
    if (!weaponFiredFrom || !Allowed(other)) return;
    if (IHitable* target = HitableOf(&other))
        target->Damage(weaponFiredFrom->CurrentDamage() * GetRuntime().GetClock().FixedDeltaTime() *
                           damageMultiplier,
                       effect, EffectTime());
}

} // namespace game
