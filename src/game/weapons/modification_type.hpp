#pragma once
#include <cstdint>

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

} // namespace game
