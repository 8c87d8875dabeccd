/*
 * Drives a grenade that flies until Explode is called and then holds its effect on the enemies
 * inside a circle. Fire looks up the components on the first shot and keeps them while the pooled
 * object is reused. Explode starts the Explosion routine, which switches the collider on once the
 * animation is over; from then on OnTriggerEnter starts a TakeEffect for an enemy that comes in.
 * When the time is up, the routine lifts the effect from the enemies in affectedEnemies, restores
 * the sprite and collider for the next flight and calls Die.
 */
#include "game/bullets/aoe_bullet_controller.hpp"

#include <algorithm>

#include "game/enemies/enemy_controller.hpp"
#include "game/weapons/aoe_controller.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/circle_collider_2d.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(AoeBulletController, "AoeBulletController") {
    type.Base<BulletController>()
        .State("movement", &AoeBulletController::movement)
        .Reported("exploding", &AoeBulletController::Exploding);
}

void AoeBulletController::Fire(glm::vec2 direction) {
    movement = direction;
    if (!firstFire_) return;
    firstFire_ = false;
    aoe = dynamic_cast<Aoe*>(weaponFiredFrom);
    animator = Object().GetComponent<SpriteAnimator>();
    collider = Object().GetComponent<rg::CircleCollider2D>();
    if (!collider) GetRuntime().Log().Error(Object().Name() + ": a grenade needs a CircleCollider2D.");
    if (collider) {
        if (aoe) collider->radius = aoe->Radius();
        // Off during flight, so that enemies passed on the way do not set off the trigger.
        collider->SetEnabled(false);
    }
    explodeAnimation = animator ? animator->GetAnimationByName("Explode") : nullptr;
}

void AoeBulletController::FixedUpdate() {
    if (!weaponFiredFrom) return;
    // The direction is not normalized, so its length scales the speed. Once Explode has zeroed it,
    // this step still runs but moves nothing.
    const float step = weaponFiredFrom->CurrentProjectileSpeed() * GetRuntime().GetClock().FixedDeltaTime();
    GetTransform().Translate(glm::vec3(movement * step, 0));
}

void AoeBulletController::SetController(WeaponController* weaponController) {
    BulletController::SetController(weaponController);
    // Null when the controller is of another kind, which is why Die checks it.
    aoeController = dynamic_cast<AoeController*>(weaponController);
}

void AoeBulletController::Explode() {
    StartRoutine(Explosion());
    movement = {0, 0};
    affectedEnemies.clear();
}

rg::Routine AoeBulletController::Explosion() {
    exploding_ = true;
    const float length = explodeAnimation ? explodeAnimation->Length() : 0.0f;
    if (animator && explodeAnimation) animator->Play(explodeAnimation, nullptr);
    co_await rg::WaitSeconds(length);
    if (collider) collider->SetEnabled(true);
    if (hitEffect) shownEffect_ = GetRuntime().GetPool().Spawn(*hitEffect, GetTransform().Position());
    ShowSprite(false);
    PlaySound(); // the bang, as the area opens
    // The weapon's time counts from the tap and the animation has used part of it: with a time of
    // 3 seconds and an animation of 0.5, the area stays open for 2.5.
    co_await rg::WaitSeconds((aoe ? aoe->Time() : 0.0f) - length);
    for (EnemyController* enemy : affectedEnemies)
        enemy->UnApplyEffect(effect);
    if (collider) collider->SetEnabled(false);
    ShowSprite(true);
    if (shownEffect_) GetRuntime().GetPool().Despawn(shownEffect_);
    shownEffect_ = nullptr;
    exploding_ = false;
    Die();
}

void AoeBulletController::OnTriggerEnter(rg::Collider& other) {
    if (!weaponFiredFrom || !Allowed(other)) return;
    GetRuntime().Log().Info("CHANGE TO IFREEZE ABLE TO MAKE IT MORE GENERIC");
    if (auto* enemy = other.Object().GetComponentInParent<EnemyController>()) StartRoutine(TakeEffect(enemy));
}

rg::Routine AoeBulletController::TakeEffect(EnemyController* enemy) {
    co_await rg::NextFrame();
    // Just the enemies that took the effect are recorded, because Explosion lifts it from those in
    // the list. The damage below falls on the enemy either way.
    if (enemy->ApplyEffect(effect)) affectedEnemies.push_back(enemy);
    Hurt(enemy);
}

// The enemy's own current effect is passed along, so the hit changes nothing of the effect
// the explosion holds (or of one the enemy had already).
void AoeBulletController::Hurt(EnemyController* enemy) {
    // The list holds IHitable pointers, so the enemy is converted before the search. One that
    // enters again, or has several colliders, is hurt once.
    IHitable* target = enemy;
    if (!weaponFiredFrom || std::find(whoWeHit.begin(), whoWeHit.end(), target) != whoWeHit.end()) return;
    whoWeHit.push_back(target);
    enemy->Damage(weaponFiredFrom->CurrentDamage() * damageMultiplier, enemy->CurrentEffect(), 0);
}

void AoeBulletController::ShowSprite(bool show) {
    if (auto* sprite = Object().GetComponent<rg::SpriteRenderer>()) sprite->SetEnabled(show);
}

void AoeBulletController::Die() {
    // The controller lets go of the bullet before the base class returns it to the pool, where it
    // can be taken for another shot.
    if (aoeController) aoeController->RemoveClosedBullet(this);
    exploding_ = false;
    BulletController::Die();
}

} // namespace game
