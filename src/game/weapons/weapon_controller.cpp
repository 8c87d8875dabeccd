/*
 * Runs the shared per-frame work of the weapon controllers and gives the concrete kinds their
 * building blocks for firing. Update places the laser and then calls the derived Fire, which can
 * ask CanFire whether a shot is due, spawn a pooled bullet, orient it with Hold and charge for it
 * with Pay. Muzzle, firing state and bullet parent are looked up through the weapon manager on
 * each call, and gold and pause through the level manager, so the helpers have fallbacks for when
 * either is absent.
 */
#include "game/weapons/weapon_controller.hpp"

#include "game/bullets/bullet_controller.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_controller.hpp"
#include "game/store/store_manager.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(WeaponController, "WeaponController") {
    type.State("weapon", &WeaponController::weapon).State("counter", &WeaponController::counter);
}

// ---------------------------------------------------------------- the frame

void WeaponController::Update() {
    // CanFire and KeepFlameAtMuzzle read weapon without a test, so this check is what protects
    // them during the frame.
    if (!weapon) return;
    PlayerController* player = PlayerController::Instance();
    if (rg::LineRenderer* laser = player ? player->Laser() : nullptr) {
        const bool on = weapon->CurrentLaserAimAssist();
        // Switches the object only when its state differs, not on every frame.
        if (laser->Object().ActiveSelf() != on) laser->Object().SetActive(on);
        if (on) LaserAssist();
    }
    WeaponManager* manager = WeaponManager::Instance();
    // While CanShootAtAll is false Fire is not called at all, so a counter advanced from within
    // Fire stands still too.
    if (manager && manager->CanShootAtAll) Fire();
}

void WeaponController::LaserAssist() {
    PlayerController* player = PlayerController::Instance();
    rg::LineRenderer* laser = player ? player->Laser() : nullptr;
    rg::Transform* torso = player ? player->PlayerTorso() : nullptr;
    rg::Transform* muzzle = Muzzle();
    if (!laser || !torso || !muzzle || !weapon) return;
    const glm::vec2 from = weapon->LaserSource();
    // The laser source is given in torso space and has to be converted; the end point below is
    // already in world space.
    laser->SetPosition(0, torso->TransformPoint({from.x, from.y, 0}));
    // With the muzzle at (2, 1) pointing along (1, 0), the laser ends at (32, 1).
    const glm::vec2 to = MuzzlePosition() + 30.0f * MuzzleRight();
    laser->SetPosition(1, {to.x, to.y, 0});
}

// ---------------------------------------------------------------- taking a weapon

void WeaponController::ChangeTo(Weapon* wp) {
    // Null is accepted: the muzzle then stays where it was, while the graphics are still reset.
    // The counter is not touched, so time gathered with the previous weapon of this kind counts
    // towards the next shot.
    weapon = wp;
    if (rg::Transform* muzzle = Muzzle(); muzzle && wp) {
        const glm::vec2 at = wp->ProjectileSource();
        muzzle->SetLocalPosition({at.x, at.y, 0});
    }
    WeaponManager* manager = WeaponManager::Instance();
    // A kick cut short by the switch would otherwise leave the graphics displaced.
    if (rg::Transform* graphics = manager ? manager->PlayerGraphics() : nullptr)
        graphics->SetLocalPosition({0, 0, 0});
}

// ---------------------------------------------------------------- firing

bool WeaponController::CanFire() {
    // Call once per frame at most, since each call adds the frame's time. Time also gathers while
    // the trigger is up, so the first shot after a rest comes at once. A true result consumes the
    // gathered time, so the caller is expected to shoot.
    if (Paused()) return false;
    counter += DeltaTime();
    WeaponManager* manager = WeaponManager::Instance();
    if (!manager || !manager->CurrentlyShoting) return false;
    // At 10 bullets per second the interval is 0.1 s; with 0.03 s frames the counter reads 0.03,
    // 0.06, 0.09, 0.12 and the fourth frame fires. A rate of 0 gives interval 0 and passes on
    // every frame.
    if (counter < weapon->CurrentAttackRate()) return false;
    if (!EnoughGold()) return false;
    // The excess, 0.02 s in that example, is dropped, so a slow frame never leads to catch-up
    // shots.
    counter = 0;
    return true;
}

void WeaponController::ShootOnce(const std::string& bulletId, float damageMultiple) {
    rg::Transform* muzzle = Muzzle();
    const rg::Template* bullet = StoreManager::GetBullet(bulletId);
    // Checked before spawning, so a missing muzzle or template takes nothing from the pool.
    if (!muzzle || !bullet) return;
    const glm::vec2 p = MuzzlePosition();
    // SpawnAny rather than SpawnBullet: an ability's bullet may be of a kind this controller does
    // not normally fire.
    BulletController* b = SpawnAny(*bullet, p);
    if (!b) return;
    b->MultiplyDamage(damageMultiple);
    b->SetWeapon(weapon);
    b->Fire(MuzzleRight());
    // Placed at the muzzle point again after Fire, and before Hold, which preserves the world
    // position when it changes the parent.
    b->GetTransform().SetPosition({p.x, p.y, 0});
    Hold(*b, muzzle->Rotation());
}

// ---------------------------------------------------------------- helpers

int WeaponController::Cost() const {
    const Projectile* p = weapon ? weapon->CurrentProjectile() : nullptr;
    return p ? p->Cost() : 0;
}

bool WeaponController::EnoughGold() const {
    LevelManager* level = LevelManager::Instance();
    return level && level->EnoughGoldToShoot(Cost());
}

void WeaponController::Pay() const {
    if (InfinityAmmo()) return;
    if (LevelManager* level = LevelManager::Instance()) level->DecreaseGold(Cost());
}

// False outside a level, but CanFire still refuses there because EnoughGold is false without a
// level.
bool WeaponController::Paused() const {
    LevelManager* level = LevelManager::Instance();
    return level && level->IsPaused();
}

bool WeaponController::InfinityAmmo() const {
    WeaponManager* manager = WeaponManager::Instance();
    return manager && manager->InfinityAmmo();
}

rg::Transform* WeaponController::Muzzle() const {
    WeaponManager* manager = WeaponManager::Instance();
    return manager ? manager->Source() : nullptr;
}

glm::vec2 WeaponController::MuzzlePosition() const {
    rg::Transform* muzzle = Muzzle();
    return muzzle ? glm::vec2(muzzle->Position()) : glm::vec2(0);
}

glm::vec2 WeaponController::MuzzleRight() const {
    rg::Transform* muzzle = Muzzle();
    // The fallback is a unit vector, so callers still get a usable direction without a muzzle.
    return muzzle ? glm::vec2(muzzle->Right()) : glm::vec2(1, 0);
}

const rg::Template* WeaponController::BulletTemplate() const {
    const Projectile* p = weapon ? weapon->CurrentProjectile() : nullptr;
    if (!p || !p->projectile) {
        GetRuntime().Log().Error(Object().Name() + ": " +
                                 (weapon ? weapon->Name() : std::string("no weapon")) +
                                 " has no bullet template to fire.");
        return nullptr;
    }
    return p->projectile;
}

BulletController* WeaponController::SpawnAny(const rg::Template& bullet, glm::vec2 at) {
    rg::SceneObject* o = GetRuntime().GetPool().Spawn(bullet, {at.x, at.y, 0});
    auto* b = o->GetComponent<BulletController>();
    // The component is looked for on the root only. Without it the object goes back to the pool at
    // once and the caller gets null, so nothing is left in the scene.
    if (!b) {
        GetRuntime().Log().Error(o->Name() + ": a bullet template needs a bullet component on its root.");
        GetRuntime().GetPool().Despawn(o);
    }
    return b;
}

// The bullet belongs to the pool again afterwards; callers must drop their pointer, as SpawnBullet
// does by returning null.
void WeaponController::LogWrongKind(BulletController& bullet) {
    GetRuntime().Log().Error(bullet.Object().Name() + ": this bullet's kind is not the one " +
                             (weapon ? weapon->Name() : std::string("the weapon")) + " fires.");
    GetRuntime().GetPool().Despawn(&bullet.Object());
}

void WeaponController::Hold(BulletController& bullet, const glm::quat& rotation) const {
    // Rotation is set in world terms first; the true below then keeps it and the position while
    // the parent changes. With no holder the bullet keeps its present parent.
    bullet.GetTransform().SetRotation(rotation);
    WeaponManager* manager = WeaponManager::Instance();
    if (manager && manager->ProjectileHolder)
        bullet.GetTransform().SetParent(&manager->ProjectileHolder->GetTransform(), true);
}

// The caller owns paidSeconds and must keep it between frames, one per flame, because the burning
// time builds up in it.
void WeaponController::KeepFlameAtMuzzle(BulletController& flame, float& paidSeconds) const {
    rg::Transform* muzzle = Muzzle();
    if (!muzzle) return;
    const glm::vec2 p = MuzzlePosition();
    rg::Transform& t = flame.GetTransform();
    t.SetPosition({p.x, p.y, 0});
    t.SetRotation(muzzle->Rotation());
    WeaponManager* manager = WeaponManager::Instance();
    // The parent is compared first, so a flame already under the holder is not attached again
    // every frame.
    if (manager && manager->ProjectileHolder && t.Parent() != &manager->ProjectileHolder->GetTransform())
        t.SetParent(&manager->ProjectileHolder->GetTransform(), true);
    if (InfinityAmmo()) return;
    paidSeconds += DeltaTime();
    // At 4 bullets per second one bullet's gold is taken every 0.25 s of burning. With no rate
    // limit the interval is 0 and every frame pays.
    if (paidSeconds >= weapon->CurrentAttackRate()) {
        Pay();
        // Time beyond the interval is discarded, so one frame never charges more than once.
        paidSeconds = 0;
    }
}

float WeaponController::DeltaTime() const {
    return GetRuntime().GetClock().DeltaTime();
}

} // namespace game
