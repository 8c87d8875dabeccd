// The all-mighty weapon's controller.
//   the bullet cycle      a random bullet every 2 s, the change and the label
//   firing                Fire, CanFire, Shoot
//   the fluid step        the flame at the muzzle, paid by time; putting it out
//   the stones step       any bullet kind with spread and recoil
//   abilities             ShootOnce
#include "game/weapons/all_mighty_weapon.hpp"

#include "game/bullets/arrow_controller.hpp"
#include "game/bullets/effectball_bullet_controller.hpp"
#include "game/bullets/flame_thrower_bullet_controller.hpp"
#include "game/bullets/healer_bullet_controller.hpp"
#include "game/bullets/return_later.hpp"
#include "game/level/level_manager.hpp"
#include "game/store/store_manager.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/particle_system.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(AllMightyWeapon, "AllMightyWeapon") {
    type.Base<RifleController>()
        .Field("healPerSecond", &AllMightyWeapon::healPerSecond)
        .Field("healDuration", &AllMightyWeapon::healDuration)
        .Field("healMask", &AllMightyWeapon::healMask)
        .Field("testBullets", &AllMightyWeapon::testBullets)
        .State("testBullet", &AllMightyWeapon::testBullet)
        .State("index", &AllMightyWeapon::index)
        .State("isBulletFluid", &AllMightyWeapon::isBulletFluid)
        .State("decreaseBulletsCounter", &AllMightyWeapon::decreaseBulletsCounter);
}

namespace {

constexpr float kSecondsPerBullet = 2;  // game seconds between two draws
constexpr float kFlameDamage = 4;       // the flame's damage factor
constexpr float kFlameDiesSeconds = 10; // a put-out flame goes back to the pool this much later

// A null template counts as no flame, so callers need not check first.
bool IsFlame(const rg::Template* bullet) {
    return bullet && bullet->Root().GetComponent<FlameThrowerBulletController>();
}

} // namespace

// ---------------------------------------------------------------- the bullet cycle

void AllMightyWeapon::ChangeTo(Weapon* w) {
    RifleController::ChangeTo(w);
    // Ends the cycle of an earlier ChangeTo; otherwise two cycles would run side by side, each
    // drawing its own bullets.
    StopAllRoutines();
    // The cycle draws from 0 up to the list's size and indexes the list with the result, so it
    // must not start on an empty one.
    if (testBullets.empty()) {
        GetRuntime().Log().Error(Object().Name() + ": the all-mighty weapon has no test bullets to fire.");
        return;
    }
    StartRoutine(BulletCycle());
}

rg::Routine AllMightyWeapon::BulletCycle() {
    // The size is read once, so the list must not shrink while the cycle runs.
    const int n = int(testBullets.size());
    for (;;) {
        LevelManager* level = LevelManager::Instance();
        // A pause holds back the next draw: if the two seconds run out while the level is paused,
        // the bullet stays until play resumes.
        if (level && level->IsPaused()) co_await rg::WaitWhile([level] { return level->IsPaused(); });
        // Never the same bullet twice in a row; a list of one keeps its one bullet.
        int a = GetRuntime().GetRandom().Range(0, n);
        // With three bullets and index 1, a drawn 1 is thrown away until 0 or 2 comes up. Without
        // the n > 1 test, a list of one would loop here forever.
        while (n > 1 && a == index)
            a = GetRuntime().GetRandom().Range(0, n);
        // The change runs as a routine of its own, so its wait for the end of the frame does not
        // add to the two seconds.
        StartRoutine(BulletChange(testBullets[size_t(a)]));
        index = a;
        co_await rg::WaitSeconds(kSecondsPerBullet);
    }
}

rg::Routine AllMightyWeapon::BulletChange(const rg::Template* bullet) {
    // The flag drops at once and is set again only after the frame's end. In between, Shoot goes
    // to the stones step, which refuses a flame template, so the old flame is out before a new one
    // can be lit.
    isBulletFluid = false;
    testBullet = bullet;
    PutOutFlame();
    co_await rg::EndOfFrame();
    isBulletFluid = IsFlame(bullet);
    // PutOutFlame returns early when nothing burns, so repeating it costs nothing in the usual
    // case.
    if (!isBulletFluid) PutOutFlame();
    WeaponManager* manager = WeaponManager::Instance();
    // The bullet has already changed by now; without a manager only the label is left as it was.
    if (!manager) co_return;
    manager->SetBulletName((bullet ? bullet->Root().Name() : std::string("None")) + "\n");
    const Modification* ability = weapon ? weapon->RandomAbilityChosen() : nullptr;
    manager->SetAbilityName(ability ? ability->Name() : std::string("None"));
}

// ---------------------------------------------------------------- firing

void AllMightyWeapon::Fire() {
    if (GetRuntime().GetInput().GetKeyDown(rg::Key::C) && !testBullets.empty()) {
        // With three bullets, index 2 wraps to 0. The cycle's timer is not restarted, so a random
        // draw may follow soon after, but it avoids the bullet chosen here because both share
        // index.
        index = index + 1 >= int(testBullets.size()) ? 0 : index + 1;
        StartRoutine(BulletChange(testBullets[size_t(index)]));
    }
    // A flame bypasses the rifle's Fire. When CanFire fails, because of a pause, a released input
    // or too little gold, the flame goes out in the same call.
    if (isBulletFluid) {
        if (CanFire())
            Shoot();
        else
            PutOutFlame();
        return;
    }
    RifleController::Fire();
}

bool AllMightyWeapon::CanFire() {
    if (!isBulletFluid) return RifleController::CanFire();
    WeaponManager* manager = WeaponManager::Instance();
    return !Paused() && manager && manager->CurrentlyShoting && EnoughGold();
}

void AllMightyWeapon::Shoot() {
    if (isBulletFluid)
        FluidStep();
    else
        StonesStep();
}

// ---------------------------------------------------------------- the fluid step

bool AllMightyWeapon::FlameBurns() const {
    // The pointer alone is not enough: a flame that was deactivated elsewhere counts as out, and
    // FluidStep then spawns another.
    return fluidBullet && fluidBullet->Object().ActiveInHierarchy();
}

// The flame is held at the muzzle (the torso's projectile source, mirroring included) along
// the torso's aim. No sound is played for it.
void AllMightyWeapon::FluidStep() {
    rg::Transform* muzzle = Muzzle();
    if (!muzzle || !weapon || !testBullet) return;
    const glm::vec2 p = MuzzlePosition();
    // The set-up runs once per flame, when it is lit. Later calls skip it and only keep the
    // burning flame in place.
    if (!FlameBurns()) {
        fluidBullet = SpawnBullet<FlameThrowerBulletController>(*testBullet, p);
        if (!fluidBullet) return;
        if (auto* look = fluidBullet->Object().GetComponent<rg::SpriteRenderer>()) look->SetEnabled(false);
        // PutOutFlame clears this flag on the way to the pool, so a reused flame would do no harm
        // unless it is set again.
        fluidBullet->CanHit = true;
        ps = fluidBullet->Object().GetComponentInChildren<rg::ParticleSystem>();
        if (ps && !ps->IsPlaying()) ps->Play();
        fluidBullet->SetWeapon(weapon);
        fluidBullet->MultiplyDamage(kFlameDamage);
    }
    KeepFlameAtMuzzle(*fluidBullet, decreaseBulletsCounter);
}

// The flame template is shared with the flame thrower: it goes back to the pool as that
// weapon expects it, drawn and at its plain damage.
void AllMightyWeapon::PutOutFlame() {
    if (!FlameBurns()) return;
    if (ps) ps->Stop();
    fluidBullet->CanHit = false;
    // The delayed call captures the object, not the member: fluidBullet is cleared below and may
    // point to a new flame before the ten seconds are over.
    rg::SceneObject* flame = &fluidBullet->Object();
    if (LevelManager* level = LevelManager::Instance()) {
        level->CallLater(
            [flame] {
                if (auto* look = flame->GetComponent<rg::SpriteRenderer>()) look->SetEnabled(true);
                if (auto* bullet = flame->GetComponent<BulletController>()) bullet->MultiplyDamage(1);
                flame->GetRuntime().GetPool().Despawn(flame);
            },
            kFlameDiesSeconds);
    } else {
        ReturnToPoolLater(flame, kFlameDiesSeconds);
    }
    // The old flame stays active until it is despawned. Forgetting it now makes FlameBurns false
    // at once, so firing again lights a new flame instead of moving the dying one.
    fluidBullet = nullptr;
    ps = nullptr;
}

void AllMightyWeapon::OnDisable() {
    if (Object().ActiveInHierarchy()) {
        PutOutFlame();
        return;
    }
    // The flame's object may no longer exist here, so the pointers are cleared without being
    // followed; even FlameBurns would read through them.
    fluidBullet = nullptr;
    ps = nullptr;
}

// ---------------------------------------------------------------- the stones step

int AllMightyWeapon::PierceBudget(const BulletController& bullet) const {
    const BulletEffect e = bullet.Effect();
    // The weapon is used without a check, so the caller must have made sure it is set, as
    // StonesStep does.
    const Modification* random = weapon->RandomAbilityChosen();
    const bool pierce = e == BulletEffect::Pierce || e == BulletEffect::FreezePierce ||
                        (random && random->Type() == ModificationType::Pierce);
    return pierce ? weapon->CurrentShootThrough() : 1;
}

void AllMightyWeapon::StonesStep() {
    rg::Transform* muzzle = Muzzle();
    // Within the frame a change to a flame is made, the flame is not yet fluid: it waits.
    if (!muzzle || !weapon || !testBullet || IsFlame(testBullet)) return;
    const glm::vec2 p = MuzzlePosition();
    const int n = weapon->CurrentProjectilesPerFire();
    glm::vec2 step;
    // Sets step as well as returning the first position; the loop then moves along by step for
    // each stone.
    glm::vec2 at = FirstSpreadPosition(p, n, step);
    const glm::quat rotation = muzzle->Rotation();
    for (int i = 0; i < n; ++i, at += step) {
        BulletController* b = SpawnBullet<BulletController>(*testBullet, at);
        if (!b) break;
        Hold(*b, rotation);
        rg::Transform& t = b->GetTransform();
        // The scale is written afresh for each stone before the mirroring below. Otherwise a
        // pooled stone still mirrored from its last shot would be turned upright again.
        t.SetLocalScale(weapon->CurrentProjectileSize());
        // The recoil tilts the aim towards the muzzle's up side: aiming right with a recoil of 0.1
        // gives (1, 0.1). The sum is not brought back to length 1.
        shotDirection = MuzzleRight() + currentRecoil * glm::vec2(muzzle->Up());
        if (shotDirection.x < 0) {
            glm::vec3 s = t.LocalScale();
            t.SetLocalScale({s.x, -s.y, s.z});
        }
        b->SetWeapon(weapon, PierceBudget(*b));
        // Arrows take a velocity and other bullets only a direction: at speed 20, the (1, 0.1)
        // above becomes (20, 2).
        if (auto* arrow = dynamic_cast<ArrowController*>(b)) {
            arrow->Fire(shotDirection * weapon->CurrentProjectileSpeed());
            if (auto* dart = dynamic_cast<HealerBulletController*>(b))
                dart->SetHealBullet(healPerSecond, healDuration, healMask);
        } else {
            b->Fire(shotDirection);
        }
        // Stones are paid for one by one, after they leave. With five per shot and gold for three,
        // three fly and the loop ends.
        if (!InfinityAmmo()) {
            Pay();
            if (!EnoughGold()) break;
        }
    }
    // Started after the loop, so the kick does not bend the stones of this same shot.
    StartRecoil();
    MuzzleFlash(p, rotation);
}

// ---------------------------------------------------------------- abilities

void AllMightyWeapon::ShootOnce(const std::string& bulletId, float damageMultiple) {
    rg::Transform* muzzle = Muzzle();
    // The bullet comes from the store by its id and has nothing to do with the current testBullet.
    // This path charges no gold and starts no recoil.
    const rg::Template* bullet = StoreManager::GetBullet(bulletId);
    if (!muzzle || !bullet) return;
    const glm::vec2 p = MuzzlePosition();
    BulletController* b = SpawnBullet<BulletController>(*bullet, p);
    if (!b) return;
    b->MultiplyDamage(damageMultiple);
    if (dynamic_cast<EffectballBulletController*>(b))
        b->SetWeapon(weapon, 1);
    else
        b->SetWeapon(weapon);
    b->Fire(MuzzleRight());
    // Placed again after Fire, so the bullet starts at the muzzle with z at 0.
    b->GetTransform().SetPosition({p.x, p.y, 0});
    Hold(*b, muzzle->Rotation());
}

} // namespace game
