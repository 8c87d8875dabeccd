// What each ability type does to a weapon's current values when it is switched on and off.
#include "game/bullets/bullet_controller.hpp"
#include "game/bullets/heal_all_bullet.hpp"
#include "game/store/catalogue.hpp"
#include "game/store/store_manager.hpp"
#include "game/weapons/flame_thrower_controller.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

namespace {

// The controller of the weapon in hand; null outside a level.
WeaponController* CurrentController() {
    WeaponManager* manager = WeaponManager::Instance();
    return manager ? manager->CurrentController() : nullptr;
}

void LogError(const std::string& text) {
    if (rg::Runtime* runtime = rg::Runtime::Current()) runtime->Log().Error(text);
}

} // namespace

void Weapon::SwapBulletTemplate(const std::string& bulletId) {
    const rg::Template* bullet = StoreManager::GetBullet(bulletId);
    if (!bullet) return; // logged by GetBullet
    currentProjectile_->projectile = bullet;
    currentProjectileSize_ = bullet->Root().GetTransform().LocalScale();
}

bool Weapon::ApplyAbility(Modification* mod) {
    if (!mod || mod->Type() == ModificationType::None) return false;
    const ModificationValue* values = mod->CurrentValues();
    if (!values) return true;
    const ModificationValue& v = *values;
    switch (mod->Type()) {
    case ModificationType::Damage:
        currentDamage_ *= v.damage;
        break;
    case ModificationType::AttackSpeed:
        currentBulletsPerSecond_ *= v.attackSpeed;
        break;
    case ModificationType::FireBall:
        if (auto* flames = dynamic_cast<FlameThrowerController*>(CurrentController()))
            flames->ShootFireBall(v.projectile, v.damage);
        break;
    case ModificationType::BulletsPerFire:
        currentProjectilesPerFire_ = v.bulletsPerFire;
        break;
    case ModificationType::Projectile:
        if (currentProjectile_) {
            // A bullet type not yet linked by the store names its template's bullet.
            if (currentProjectile_->TemplateID.empty())
                currentProjectile_->TemplateID = BulletId(currentProjectile_->projectile);
            oldBulletId = currentProjectile_->TemplateID;
            SwapBulletTemplate(v.projectile);
            currentDamage_ *= v.damage;
            currentBulletsPerSecond_ *= v.attackSpeed;
        }
        break;
    case ModificationType::BigRocket:
    case ModificationType::Invulnerable:
    case ModificationType::WaterBall:
        if (WeaponController* controller = CurrentController()) controller->ShootOnce(v.projectile, v.damage);
        break;
    case ModificationType::Pierce:
        currentShootThrough_ = v.pierce;
        break;
    case ModificationType::RandomAbility:
        ApplyRandomAbility(v);
        break;
    case ModificationType::None:
    case ModificationType::Ammo:
    case ModificationType::Heal:
        break;
    }
    return true;
}

void Weapon::ApplyRandomAbility(const ModificationValue& values) {
    if (!values.list || values.list->list.empty()) {
        LogError(theName + ": its random ability has no abilities to draw from.");
        return;
    }
    std::vector<Modification>& list = values.list->list;
    const int n = int(list.size());
    int a = 0;
    if (rg::Runtime* runtime = rg::Runtime::Current()) {
        a = runtime->GetRandom().Range(0, n);
        if (n > 1)
            while (a == lastRandomAbilityIndex)
                a = runtime->GetRandom().Range(0, n);
    } else if (n > 1) {
        a = (lastRandomAbilityIndex + 1) % n; // no run, no random source: the next entry
    }
    // The pick is the entry stored before this draw: after a reset the first use gives the
    // list's first entry, and two uses in a row never give the same one.
    if (lastRandomAbilityIndex < 0 || lastRandomAbilityIndex >= n) lastRandomAbilityIndex = 0;
    Modification* chosen = &list[size_t(lastRandomAbilityIndex)];
    randomAbilityChosen_ = chosen;
    // The weapon manager times the random ability by the chosen ability's times.
    if (currentModification_)
        if (ModificationValue* own = currentModification_->CurrentValues())
            if (const ModificationValue* picked = chosen->CurrentValues()) {
                own->useTime = picked->useTime;
                own->repeatUseTime = picked->repeatUseTime;
            }
    if (WeaponManager* manager = WeaponManager::Instance()) manager->SetAbilityName(chosen->Name());
    lastRandomAbilityIndex = a;
    // A random ability inside the list would draw again without end; the content checker
    // refuses such lists, and one met here is not used.
    if (chosen->Type() == ModificationType::RandomAbility) {
        LogError(theName + ": a random ability's list holds a random ability; it is not used.");
        return;
    }
    ApplyAbility(chosen);
}

bool Weapon::RemoveAbility(Modification* mod) {
    if (!mod || mod->Type() == ModificationType::None) return false;
    const ModificationValue* values = mod->CurrentValues();
    if (!values) return true;
    const ModificationValue& v = *values;
    switch (mod->Type()) {
    case ModificationType::Damage:
        currentDamage_ /= v.damage;
        break;
    case ModificationType::AttackSpeed:
        currentBulletsPerSecond_ /= v.attackSpeed;
        break;
    case ModificationType::BulletsPerFire:
        currentProjectilesPerFire_ = 1;
        break;
    case ModificationType::Projectile:
        if (currentProjectile_) {
            SwapBulletTemplate(oldBulletId);
            currentDamage_ /= v.damage;
            currentBulletsPerSecond_ /= v.attackSpeed;
        }
        break;
    case ModificationType::Pierce:
        currentShootThrough_ = 1;
        break;
    case ModificationType::Invulnerable:
        HealAllBullet::Immortal(false);
        break;
    case ModificationType::RandomAbility:
        if (randomAbilityChosen_ && randomAbilityChosen_->Type() != ModificationType::RandomAbility)
            RemoveAbility(randomAbilityChosen_);
        randomAbilityChosen_ = nullptr;
        break;
    case ModificationType::None:
    case ModificationType::Ammo:
    case ModificationType::Heal:
    case ModificationType::FireBall:
    case ModificationType::BigRocket:
    case ModificationType::WaterBall:
        break;
    }
    return true;
}

} // namespace game
