#pragma once
#include <cstdint>
#include <string>

#include "runtime/enum_names.hpp"

namespace game {

// What an ability does; stored as its integer value in save data.
enum class ModificationType : int32_t {
    None = 0,
    Damage = 1,
    Ammo = 2,
    AttackSpeed = 3,
    Heal = 4,
    FireBall = 5,
    BulletsPerFire = 6,
    Projectile = 7,
    BigRocket = 8,
    Pierce = 9,
    Invulnerable = 10,
    RandomAbility = 11,
    WaterBall = 12,
};

// An ability's level; also the index of its values entry. Stored as its integer value.
enum class ModificationLevel : int32_t { None = -1, I = 0, II, III, IV, V, VI, VII, VIII, IX, X };

constexpr int kModificationLevelCount = 10;

} // namespace game

RG_ENUM_NAMES(game::ModificationType, {"None", game::ModificationType::None},
              {"Damage", game::ModificationType::Damage}, {"Ammo", game::ModificationType::Ammo},
              {"AttackSpeed", game::ModificationType::AttackSpeed}, {"Heal", game::ModificationType::Heal},
              {"FireBall", game::ModificationType::FireBall},
              {"BulletsPerFire", game::ModificationType::BulletsPerFire},
              {"Projectile", game::ModificationType::Projectile},
              {"BigRocket", game::ModificationType::BigRocket}, {"Pierce", game::ModificationType::Pierce},
              {"Invulnerable", game::ModificationType::Invulnerable},
              {"RandomAbility", game::ModificationType::RandomAbility},
              {"WaterBall", game::ModificationType::WaterBall})
RG_ENUM_NAMES(game::ModificationLevel, {"None", game::ModificationLevel::None},
              {"I", game::ModificationLevel::I}, {"II", game::ModificationLevel::II},
              {"III", game::ModificationLevel::III}, {"IV", game::ModificationLevel::IV},
              {"V", game::ModificationLevel::V}, {"VI", game::ModificationLevel::VI},
              {"VII", game::ModificationLevel::VII}, {"VIII", game::ModificationLevel::VIII},
              {"IX", game::ModificationLevel::IX}, {"X", game::ModificationLevel::X})

namespace game {

// The enumerator name of a value ("BulletsPerFire", "VIII") as text; the number for any other value.
template <rg::NamedEnum E>
std::string EnumText(E value) {
    for (const auto& [name, v] : rg::EnumNames<E>::kValues)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<int64_t>(value));
}

} // namespace game
