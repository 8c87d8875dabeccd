#pragma once
#include <tuple>

#include "game/persistence/save_records.hpp"

namespace game {

// One member of a saved record: its name in the save file and where it lives.
template <class Record, class Member>
struct SaveMember {
    const char* name;
    Member Record::*member;
};
template <class Record, class Member>
SaveMember(const char*, Member Record::*) -> SaveMember<Record, Member>;

// The members of each saved record, named and ordered as the save file has them. This
// list is the save file format: both the writer and the reader walk it.
template <class Record>
struct SaveLayout;

template <>
struct SaveLayout<ModificationSave> {
    static constexpr auto members = std::make_tuple(SaveMember{"Type", &ModificationSave::Type},
                                                    SaveMember{"Level", &ModificationSave::Level});
};

template <>
struct SaveLayout<ProjectileSave> {
    static constexpr auto members =
        std::make_tuple(SaveMember{"ID", &ProjectileSave::ID}, SaveMember{"Level", &ProjectileSave::Level});
};

template <>
struct SaveLayout<WeaponData> {
    static constexpr auto members = std::make_tuple(
        SaveMember{"weapon", &WeaponData::weapon}, SaveMember{"idWeapon", &WeaponData::idWeapon},
        SaveMember{"currentModification", &WeaponData::currentModification},
        SaveMember{"currentProjectile", &WeaponData::currentProjectile});
};

template <>
struct SaveLayout<WeaponSlot> {
    static constexpr auto members = std::make_tuple(
        SaveMember{"weapon", &WeaponSlot::weapon}, SaveMember{"weaponID", &WeaponSlot::weaponID},
        SaveMember{"open", &WeaponSlot::open}, SaveMember{"justBought", &WeaponSlot::justBought});
};

template <>
struct SaveLayout<Slot> {
    static constexpr auto members = std::make_tuple(
        SaveMember{"Points", &Slot::Points}, SaveMember{"AbilityPoints", &Slot::AbilityPoints},
        SaveMember{"Gold", &Slot::Gold}, SaveMember{"LastLevel", &Slot::LastLevel},
        SaveMember{"EnemiesKilled", &Slot::EnemiesKilled}, SaveMember{"DamageDone", &Slot::DamageDone},
        SaveMember{"PlayTime", &Slot::PlayTime}, SaveMember{"GoldEarned", &Slot::GoldEarned},
        SaveMember{"PointsEarned", &Slot::PointsEarned}, SaveMember{"WeaponsOwned", &Slot::WeaponsOwned},
        SaveMember{"weaponSlots", &Slot::weaponSlots}, SaveMember{"HasDefaultGun", &Slot::HasDefaultGun},
        SaveMember{"LastProjectileLevel", &Slot::LastProjectileLevel},
        SaveMember{"CurrentDifficultyIndex", &Slot::CurrentDifficultyIndex});
};

} // namespace game
