/*
 * Fires bursts of bullets and plays the kick that follows. Fire adds the frame time itself, so it
 * has to run once per frame, also when no shot is possible; a shot goes through Shoot, which
 * spawns the bullets and then starts recoil, flash and sound. Two effects are kept apart:
 * currentRecoil bends the direction of the bullets, while futurePos is where LateUpdate pushes the
 * player's graphics before bringing them back.
 */
#include "game/weapons/rifle_controller.hpp"

#include <algorithm>

#include "game/bullets/return_later.hpp"
#include "game/bullets/rifle_bullet_controller.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "game/weapons/weapon_sound.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(RifleController, "RifleController") {
    type.Base<WeaponController>()
        .Field("muzzleFlashTemplate", &RifleController::muzzleFlashTemplate)
        .State("recoilingStarted", &RifleController::recoilingStarted)
        .State("recoiling", &RifleController::recoiling)
        .State("futurePos", &RifleController::futurePos)
        .State("shotDirection", &RifleController::shotDirection)
        .State("timeSinceLastShot", &RifleController::timeSinceLastShot)
        .State("currentRecoil", &RifleController::currentRecoil);
}

void RifleController::ChangeTo(Weapon* w) {
    WeaponController::ChangeTo(w);
    gun = dynamic_cast<Gun*>(w);
    const Projectile* p = w ? w->CurrentProjectile() : nullptr;
    // Each weapon change takes the size from the bullet template again; Shoot gives it to every
    // bullet it spawns.
    if (p && p->projectile) w->SetCurrentProjectileSize(p->projectile->Root().GetTransform().LocalScale());
}

void RifleController::Fire() {
    timeSinceLastShot += DeltaTime();
    if (CanFire()) {
        Shoot();
        timeSinceLastShot = 0;
        rg::Random& random = GetRuntime().GetRandom();
        const float size = gun ? random.Range(0.0f, gun->Recoil()) : 0.0f;
        // Drawn after Shoot, so this deviation bends the next shot, not the one just fired. The
        // timer was just set to 0, so the fade below leaves it whole in this call; 0.1 s after the
        // shot, a value of 1 becomes 0.9.
        currentRecoil = size * (random.Range(0, 2) == 0 ? -1.0f : 1.0f);
    }
    // Fades quickly: gone one second after the last shot.
    currentRecoil += (0.0f - currentRecoil) * std::clamp(timeSinceLastShot, 0.0f, 1.0f);
}

glm::vec2 RifleController::FirstSpreadPosition(glm::vec2 p, int n, glm::vec2& step) const {
    step = {0, 0};
    // A single bullet leaves from the muzzle itself. The divisions below therefore see an n of at
    // least 2.
    if (n <= 1 || !weapon) return p;
    rg::Transform* muzzle = Muzzle();
    const glm::vec2 offset = weapon->ProjectilesOffset();
    const glm::vec2 o = muzzle ? glm::vec2(muzzle->Rotation() * glm::vec3(offset, 0)) : offset;
    // Example with an unrotated muzzle, offset (0, 4) and n = 4: step is (0, -1) and the first
    // bullet starts 0.5 above p, the others at -0.5, -1.5 and -2.5.
    step = -o / float(n);
    return p + o / float(n) / 2.0f;
}

void RifleController::Shoot() {
    rg::Transform* muzzle = Muzzle();
    const rg::Template* bullet = BulletTemplate();
    if (!muzzle || !bullet || !weapon) return;
    const glm::vec2 p = MuzzlePosition();
    const int n = weapon->CurrentProjectilesPerFire();
    glm::vec2 step;
    glm::vec2 at = FirstSpreadPosition(p, n, step);
    const glm::quat rotation = muzzle->Rotation();
    for (int i = 0; i < n; ++i, at += step) {
        auto* b = SpawnBullet<RifleBulletController>(*bullet, at);
        if (!b) break;
        Hold(*b, rotation);
        b->GetTransform().SetLocalScale(weapon->CurrentProjectileSize());
        // Kept in a member because StartRecoil reads it after the loop. With the muzzle pointing
        // along (1, 0) and a currentRecoil of 0.1 it is (1, 0.1), so its length is not exactly 1.
        shotDirection = MuzzleRight() + currentRecoil * glm::vec2(muzzle->Up());
        b->SetWeapon(weapon);
        b->Fire(shotDirection);
        if (!InfinityAmmo()) {
            Pay();
            // Gold is paid per bullet, so a burst ends early when it runs out; recoil, flash and
            // sound still follow.
            if (!EnoughGold()) break;
        }
    }
    StartRecoil();
    MuzzleFlash(p, rotation);
    PlaySound();
}

void RifleController::MuzzleFlash(glm::vec2 at, const glm::quat& rotation) {
    if (!gun || gun->MuzzleFlashes().empty() || !muzzleFlashTemplate) return;
    rg::SceneObject* flash = GetRuntime().GetPool().Spawn(*muzzleFlashTemplate, {at.x, at.y, 0}, rotation);
    auto* renderer = flash->GetComponentInChildren<rg::SpriteRenderer>();
    if (renderer) {
        const auto& sprites = gun->MuzzleFlashes();
        // The early return for an empty list guarantees at least one sprite to choose from.
        renderer->SetSprite(sprites[size_t(GetRuntime().GetRandom().Range(0, int(sprites.size())))]);
    }
    WeaponManager* manager = WeaponManager::Instance();
    if (manager && manager->ProjectileHolder)
        flash->GetTransform().SetParent(&manager->ProjectileHolder->GetTransform(), true);
    ReturnToPoolLater(renderer ? &renderer->Object() : flash, 0.01f);
}

void RifleController::PlaySound() {
    const rg::AudioClip* clip = weapon ? weapon->UseSound() : nullptr;
    if (clip) PlayWeaponSound(GetRuntime(), clip, false, 0.5f, clip->Length() + 0.01f);
}

void RifleController::StartRecoil() {
    recoilingStarted = recoiling = true;
    rg::Transform* muzzle = Muzzle();
    // Normalizing a zero vector would give NaN, so a direction that was never set yields no kick.
    const glm::vec2 direction = glm::length(shotDirection) > 0 ? glm::normalize(shotDirection) : glm::vec2(0);
    const glm::vec3 turned = muzzle ? muzzle->Rotation() * glm::vec3(direction, 0) : glm::vec3(direction, 0);
    // The kick points against the shot: with an unrotated muzzle, direction (1, 0) and an amount
    // of 0.2 the target is (-0.2, 0).
    futurePos = -glm::vec2(turned) * (gun ? gun->RecoilBackwardsAmount() : 0.0f);
}

void RifleController::LateUpdate() {
    // While recoiling is set the graphics move out to futurePos; after that recoilingStarted alone
    // means the way back to zero. A new shot sets both again, and the motion goes on from where
    // the graphics are.
    if (!recoilingStarted) return;
    WeaponManager* manager = WeaponManager::Instance();
    rg::Transform* graphics = manager ? manager->PlayerGraphics() : nullptr;
    if (!graphics || !gun) {
        recoilingStarted = recoiling = false;
        return;
    }
    // The farthest the graphics may move in this frame; a RecoilResetTime of 5 at 0.02 s per frame
    // gives 0.1.
    const float s = gun->RecoilResetTime() * DeltaTime();
    auto towards = [s](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 d = to - from;
        const float length = glm::length(d);
        // Landing exactly on the target when it is within reach prevents overshoot and lets the
        // distance tests below succeed; the zero test avoids a division by 0.
        return length <= s || length == 0 ? to : from + d / length * s;
    };
    const glm::vec3 local = graphics->LocalPosition();
    glm::vec2 at(local);
    if (recoiling) {
        at = towards(at, futurePos);
        if (glm::dot(at - futurePos, at - futurePos) < 1e-10f) recoiling = false;
    } else {
        at = towards(at, {0, 0});
        if (glm::dot(at, at) < 1e-10f) recoilingStarted = false;
    }
    // Only x and y belong to the kick; z keeps its value.
    graphics->SetLocalPosition({at.x, at.y, local.z});
}

} // namespace game
