#pragma once
#include <cstdint>

#include "runtime/enum_names.hpp"

namespace game {

// The status effect a hit carries. Stored and compared as its integer value.
enum class BulletEffect : int32_t {
    None = 0,
    Freeze = 1,
    Fire = 2,
    Lightning = 3,
    Heal = 4,
    Explosion = 5,
    Pierce = 6,
    FreezePierce = 7,
};

inline bool IsFreezing(BulletEffect e) {
    return e == BulletEffect::Freeze || e == BulletEffect::FreezePierce;
}

} // namespace game

RG_ENUM_NAMES(game::BulletEffect, {"None", game::BulletEffect::None}, {"Freeze", game::BulletEffect::Freeze},
              {"Fire", game::BulletEffect::Fire}, {"Lightning", game::BulletEffect::Lightning},
              {"Heal", game::BulletEffect::Heal}, {"Explosion", game::BulletEffect::Explosion},
              {"Pierce", game::BulletEffect::Pierce}, {"FreezePierce", game::BulletEffect::FreezePierce})
