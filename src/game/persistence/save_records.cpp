/*
 * Copies ids, types and levels from live weapon objects into plain save records, so they can be
 * matched up again after loading.
 */
#include "game/persistence/save_records.hpp"

#include "game/weapons/weapon.hpp"

namespace game {

void ModificationSave::SetModification(const Modification* mod) {
    Type = mod ? mod->Type() : ModificationType::None;
    Level = mod ? mod->CurrentLevel() : ModificationLevel::None;
}

void ProjectileSave::SetProjectile(const Projectile& proj) {
    ID = proj.TemplateID;
    Level = proj.Level();
}

WeaponData::WeaponData(Weapon* weapon) : weapon(weapon), idWeapon(weapon ? weapon->ID() : 0) {}

// An empty slot stores -1, whereas WeaponData uses 0 for no weapon.
WeaponSlot::WeaponSlot(Weapon* weapon, bool open)
    : weapon(weapon), weaponID(weapon ? weapon->ID() : -1), open(open) {}

void WeaponSlot::SetToSlot(Weapon* wep) {
    if (!wep) return;
    weapon = wep;
    weaponID = wep->ID();
}

} // namespace game
