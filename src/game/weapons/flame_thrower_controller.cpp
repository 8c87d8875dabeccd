/*
 * Keeps a single flame object at the muzzle for as long as firing is allowed, instead of spawning
 * a bullet per shot. Each Fire call ends in Shoot or in DespawnBullet, and the bullet pointer is
 * the state between them: null means that no flame burns. Shoot spawns the flame when there is
 * none and otherwise only keeps it in place. ShootFireBall is a separate path that leaves the
 * flame, its particles and its sound alone.
 */
#include "game/weapons/flame_thrower_controller.hpp"

#include <cmath>

#include "game/bullets/fire_ball.hpp"
#include "game/bullets/flame_thrower_bullet_controller.hpp"
#include "game/bullets/return_later.hpp"
#include "game/player/player_controller.hpp"
#include "game/store/store_manager.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "game/weapons/weapon_sound.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/particle_system.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(FlameThrowerController, "FlameThrowerController") {
    type.Base<WeaponController>().State("decreaseBulletsCounter",
                                        &FlameThrowerController::decreaseBulletsCounter);
}

void FlameThrowerController::ChangeTo(Weapon* w) {
    WeaponController::ChangeTo(w);
    // Null when the new weapon is of another kind or null.
    thrower = dynamic_cast<FlameThrower*>(w);
}

bool FlameThrowerController::CanFire() {
    WeaponManager* manager = WeaponManager::Instance();
    return !Paused() && manager && manager->CurrentlyShoting && EnoughGold();
}

void FlameThrowerController::Fire() {
    if (CanFire())
        Shoot();
    else
        DespawnBullet();
}

void FlameThrowerController::Shoot() {
    rg::Transform* muzzle = Muzzle();
    if (!muzzle || !weapon) return;
    const glm::vec2 p = MuzzlePosition();
    // Only the call that lights the flame spawns it and starts particles and sound; later calls go
    // straight to KeepFlameAtMuzzle.
    if (!bullet) {
        const rg::Template* flame = BulletTemplate();
        if (!flame) return;
        bullet = SpawnBullet<FlameThrowerBulletController>(*flame, p);
        if (!bullet) return;
        // DespawnBullet clears this flag, so a flame that comes back from the pool needs it set
        // again.
        bullet->CanHit = true;
        ps = bullet->Object().GetComponentInChildren<rg::ParticleSystem>();
        if (ps && !ps->IsPlaying()) ps->Play();
        bullet->SetWeapon(weapon);
        PlaySound();
    }
    KeepFlameAtMuzzle(*bullet, decreaseBulletsCounter);
}

void FlameThrowerController::DespawnBullet() {
    // Fire comes here on every call that cannot shoot, so having no flame is the normal case and
    // must do nothing.
    if (!bullet || !bullet->Object().ActiveInHierarchy()) return;
    if (ps) ps->Stop();
    bullet->CanHit = false;
    ReturnToPoolLater(&bullet->Object(), 1);
    if (soundShot) {
        GetRuntime().GetPool().Despawn(soundShot);
        soundShot = nullptr;
    }
    // Forgotten at once although the object lingers for its delay: a Shoot in that time lights a
    // new flame while the old one fades.
    bullet = nullptr;
}

void FlameThrowerController::OnDisable() {
    if (Object().ActiveInHierarchy()) {
        DespawnBullet();
        return;
    }
    bullet = nullptr;
    ps = nullptr;
    soundShot = nullptr;
}

void FlameThrowerController::PlaySound() {
    if (!weapon) return;
    const Projectile* p = weapon->CurrentProjectile();
    const bool freeze = p && p->Type() == BulletEffect::Freeze;
    soundShot =
        PlayWeaponSound(GetRuntime(), freeze ? weapon->FreezeSound() : weapon->UseSound(), true, 1, -1);
}

void FlameThrowerController::ShootFireBall(const std::string& bulletId, float damageMultiple) {
    const rg::Template* fireball = StoreManager::GetBullet(bulletId);
    if (!fireball) return;
    PlayerController* player = PlayerController::Instance();
    const bool right = !player || player->IsLookingRight();
    // Looking right, the ball starts at x = -30 and flies along (1, 0); looking left, it starts at
    // x = 30 and flies along (-1, 0). Without a player it goes right.
    const glm::vec2 q = right ? glm::vec2(-30, 1) : glm::vec2(30, 1);
    rg::SceneObject* o = GetRuntime().GetPool().Spawn(*fireball, {q.x, q.y, 0});
    auto* ball = o->GetComponent<BulletController>();
    if (!ball) {
        GetRuntime().Log().Error(o->Name() + ": a bullet template needs a bullet component on its root.");
        GetRuntime().GetPool().Despawn(o);
        return;
    }
    ball->damageMultiplier = damageMultiple;
    ball->SetWeapon(weapon);
    ball->Fire(right ? glm::vec2(1, 0) : glm::vec2(-1, 0));
    rg::Transform& t = ball->GetTransform();
    t.SetPosition({q.x, q.y, 0});
    glm::vec3 s = t.LocalScale();
    // The absolute value makes the result independent of the sign the object had before: -2
    // becomes 2 going right and stays -2 going left.
    s.x = right ? std::abs(s.x) : -std::abs(s.x);
    t.SetLocalScale(s);
    WeaponManager* manager = WeaponManager::Instance();
    if (manager && manager->ProjectileHolder) t.SetParent(&manager->ProjectileHolder->GetTransform(), true);
}

} // namespace game
