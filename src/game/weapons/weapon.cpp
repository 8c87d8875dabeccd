/*
 * Binds the authored fields of each weapon kind to the names used in its data, resets the current
 * values and builds the description texts. SetToDefaultValues picks a bullet type if none is
 * selected and copies authored stats into the current values, which abilities then change in
 * place. The descriptions read a mix of both, so the reset has to run before they make sense. The
 * healer adds its own pair of current values on top of the same scheme.
 */
#include "game/weapons/weapon.hpp"

#include "game/weapons/item_text.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"

namespace game {

RG_REGISTER_TYPE(Weapon, "Weapon") {
    type.Field("dontLoadWeaponToStore", &Weapon::dontLoadWeaponToStore)
        .Required("id", &Weapon::id)
        .Required("theName", &Weapon::theName)
        .Field("useSound", &Weapon::useSound)
        .Field("look", &Weapon::look)
        .Field("legs", &Weapon::legs)
        .Field("shopPreview", &Weapon::shopPreview)
        .Field("bulletsPerSecond", &Weapon::bulletsPerSecond)
        .Field("allowedToHit", &Weapon::allowedToHit)
        .Field("animations", &Weapon::animations)
        .Field("buttonUiLook", &Weapon::buttonUiLook)
        .Field("projectileSource", &Weapon::projectileSource)
        .Field("projectilesPerFire", &Weapon::projectilesPerFire)
        .Field("projectilesOffset", &Weapon::projectilesOffset)
        .Field("projectileSpeed", &Weapon::projectileSpeed)
        .Field("freezeSound", &Weapon::freezeSound)
        .Field("laserSource", &Weapon::laserSource)
        .Field("modificationsCanHave", &Weapon::modificationsCanHave)
        .Required("projectilesCanHave", &Weapon::projectilesCanHave)
        .Field("cost", &Weapon::cost);
}
RG_REGISTER_TYPE(Gun, "Gun") {
    type.Base<Weapon>()
        .Field("muzzleFlashes", &Gun::muzzleFlashes)
        .Field("recoil", &Gun::recoil)
        .Field("recoilResetTime", &Gun::recoilResetTime)
        .Field("recoilBackwardsAmount", &Gun::recoilBackwardsAmount);
}
RG_REGISTER_TYPE(Aoe, "Aoe") {
    type.Base<Gun>().Field("radius", &Aoe::radius).Field("time", &Aoe::time);
}
RG_REGISTER_TYPE(Healer, "Healer") {
    type.Base<Gun>().Field("healTimer", &Healer::healTimer);
}
RG_REGISTER_TYPE(Bow, "Bow") {
    type.Base<Weapon>().Field("powerPerSecond", &Bow::powerPerSecond);
}
RG_REGISTER_TYPE(FlameThrower, "FlameThrower") {
    type.Base<Weapon>();
}

// The destructor is pure virtual, yet every derived destructor calls it, so it still needs this
// body to link.
Weapon::~Weapon() = default;

// ---------------------------------------------------------------- current values

ProjectileStats Weapon::CurrentStats() const {
    return currentProjectile_ ? currentProjectile_->CurrentStats() : ProjectileStats();
}

// Run this only while no ability is on: RemoveAbility undoes a factor by dividing. Damage 10
// doubled to 20, reset to 10 and then removed would end at 5.
void Weapon::SetToDefaultValues() {
    // Points into the vector itself, so projectilesCanHave must not grow or be reassigned while a
    // bullet type is selected.
    if (!currentProjectile_ && !projectilesCanHave.empty()) currentProjectile_ = &projectilesCanHave.front();
    lastRandomAbilityIndex = 0;
    // Without a bullet type, damage and piercing keep their previous values; the three values
    // below are reset regardless.
    if (currentProjectile_) {
        ProjectileStats stats = currentProjectile_->CurrentStats();
        currentDamage_ = stats.damage;
        currentShootThrough_ = stats.shootThrough;
    }
    currentProjectileSpeed_ = projectileSpeed;
    currentBulletsPerSecond_ = bulletsPerSecond;
    currentProjectilesPerFire_ = projectilesPerFire;
}

// Keeps the pointer, not a copy, and overwrites any damage factor already applied. Null clears the
// selection but leaves the last damage standing.
void Weapon::SetProjectile(Projectile* proj) {
    currentProjectile_ = proj;
    if (proj) currentDamage_ = proj->CurrentStats().damage;
}

// Null also when the fitted ability is random and nothing is drawn, as before its first use or
// after RemoveAbility has cleared the pick.
Modification* Weapon::GetCurrentAbility() const {
    if (!currentModification_) return nullptr;
    if (currentModification_->Type() == ModificationType::RandomAbility) return randomAbilityChosen_;
    return currentModification_;
}

// ---------------------------------------------------------------- descriptions

std::string Weapon::BaseDescription() const {
    // Damage and freeze time come from the bullet type, so a damage ability does not show here;
    // piercing and fire rate are the current values.
    const ProjectileStats stats = CurrentStats();
    std::string text = "Name: " + InfoColored(theName) + "\n";
    text += "Damage: " + InfoColored(General(stats.damage)) + "\n";
    // A bullet that hits a single target is the normal case and gets no line.
    if (currentShootThrough_ > 1)
        text += "Piercing Through: " + InfoColored(Grouped(currentShootThrough_) + "\n");
    if (currentProjectile_ && currentProjectile_->Bullet() && IsFreezing(currentProjectile_->Type()))
        text += "Freeze Duration: " + InfoColored(General(stats.freezeTime)) + "\n";
    // The authored rate decides whether the line appears, since 0 there means no rate limit; the
    // number shown is the current one.
    if (bulletsPerSecond > 0) text += "Fire rate: " + InfoColored(Grouped(currentBulletsPerSecond_) + "\n");
    return text;
}

std::string Weapon::Description() const {
    return BaseDescription();
}

std::string Gun::Description() const {
    return BaseDescription() + "Recoil: " + InfoColored(General(recoil) + "m\n");
}

std::string Bow::Description() const {
    return BaseDescription() + "Power Per Second: " + InfoColored(General(powerPerSecond)) + "\n";
}

// Built without BaseDescription, so piercing and freeze duration never appear for a flame.
std::string FlameThrower::Description() const {
    return "Name: " + InfoColored(Name()) + "\n" + "Damage: " + InfoColored(General(CurrentStats().damage)) +
           "\n" + "Fire rate: " + InfoColored(Grouped(currentBulletsPerSecond_) + "\n");
}

std::string Healer::Description() const {
    return "Name: " + InfoColored(Name()) + "\n" +
           "Heal per Second: " + InfoColored(General(currentHealPerSecond_)) + "\n" +
           "Heal Duration: " + InfoColored(General(currentHealTimer_)) + "\n";
}

// ---------------------------------------------------------------- the healer

void Healer::SetToDefaultValues() {
    // The base goes first because it selects the bullet type that CurrentStats reads next.
    Weapon::SetToDefaultValues();
    // For a healer the bullet type's damage figure is the healing per second.
    currentHealPerSecond_ = CurrentStats().damage;
    currentHealTimer_ = healTimer;
}

// The inherited call refuses null and None, which makes reading mod afterwards valid. A Heal drawn
// by a random ability also arrives here, through the virtual call on the pick, and is added once
// because the outer call's type is RandomAbility.
bool Healer::ApplyAbility(Modification* mod) {
    if (!Gun::ApplyAbility(mod)) return false;
    if (mod->Type() == ModificationType::Heal)
        if (const ModificationValue* v = mod->CurrentValues()) {
            currentHealPerSecond_ += v->heal;
            currentHealTimer_ += v->healTime;
        }
    return true;
}

bool Healer::RemoveAbility(Modification* mod) {
    if (!Gun::RemoveAbility(mod)) return false;
    if (mod->Type() == ModificationType::Heal)
        if (const ModificationValue* v = mod->CurrentValues()) {
            // Subtracts the values of the present level, so the level must not change while the
            // ability is on: 5 + 3 at one level, then - 4 at the next, leaves 4 instead of 5.
            currentHealPerSecond_ -= v->heal;
            currentHealTimer_ -= v->healTime;
        }
    return true;
}

} // namespace game
