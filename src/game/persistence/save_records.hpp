#pragma once
#include <string>
#include <vector>

#include "game/weapons/modification_type.hpp"
#include "game/weapons/projectile_level.hpp"

namespace game {

class Modification;
class Projectile;
class Weapon;

// The ability fitted to an owned weapon; (None, None) when it has none.
struct ModificationSave {
    ModificationType Type = ModificationType::None;
    ModificationLevel Level = ModificationLevel::None;

    // With an ability: its type and current level. With none: (None, None).
    void SetModification(const Modification* mod);

    bool operator==(const ModificationSave&) const = default;
};

// The bullet type selected on an owned weapon: the bullet template's id and its level.
struct ProjectileSave {
    std::string ID;
    ProjectileLevel Level = ProjectileLevel::None;

    // The bullet type's template id and its current level.
    void SetProjectile(const Projectile& proj);

    bool operator==(const ProjectileSave&) const = default;
};

// One owned weapon of a save slot.
struct WeaponData {
    WeaponData() = default;
    // Owns `weapon`: takes its id; ability and bullet type start empty.
    explicit WeaponData(Weapon* weapon);

    // The live weapon record. Not carried by the save file: after loading it is null
    // until the store links it again by `idWeapon`.
    Weapon* weapon = nullptr;
    int idWeapon = 0;
    ModificationSave currentModification;
    ProjectileSave currentProjectile;

    static bool WeaponHasCurrentModification(const WeaponData& wd) {
        return wd.currentModification.Type != ModificationType::None;
    }

    bool operator==(const WeaponData&) const = default;
};

// One inventory slot that can hold a weapon.
struct WeaponSlot {
    WeaponSlot() = default;
    WeaponSlot(Weapon* weapon, bool open);

    // The live weapon record (null when empty); found again by `weaponID` after loading.
    Weapon* weapon = nullptr;
    int weaponID = -1;
    bool open = false;
    bool justBought = false;

    // With a weapon: holds it. With none: nothing changes.
    void SetToSlot(Weapon* wep);
    void RemoveFromSlot() {
        weapon = nullptr;
        weaponID = -1;
    }
    bool IsEmpty() const { return weapon == nullptr; }
    bool CanPut() const { return open && IsEmpty(); }

    bool operator==(const WeaponSlot&) const = default;
};

// The content of one save file. A default-made Slot is a fresh slot.
struct Slot {
    int Points = 0;
    int AbilityPoints = 0;
    int Gold = 0;
    int LastLevel = 1;
    int EnemiesKilled = 0;
    float DamageDone = 0;
    float PlayTime = 0;
    int GoldEarned = 0;
    int PointsEarned = 0;
    std::vector<WeaponData> WeaponsOwned;
    std::vector<WeaponSlot> weaponSlots{WeaponSlot(nullptr, true), WeaponSlot(nullptr, true),
                                        WeaponSlot(nullptr, false)};
    bool HasDefaultGun = false;
    ProjectileLevel LastProjectileLevel = ProjectileLevel::One;
    int CurrentDifficultyIndex = 0;

    bool operator==(const Slot&) const = default;
};

} // namespace game
