#pragma once
#include <cstdint>

#include "runtime/enum_names.hpp"

namespace game {

// Which effect a power-up gives while it is in use. Stored and compared as its integer value.
enum class PopupType : int32_t {
    AttackRate = 0,    // the slot weapons fire `attackRate` times as many bullets a second
    TimeSlowsDown = 1, // the enemy time falls to `enemyTimeSlow`, with the ring overlay
    HealWalls = 2,     // every wall heals `healWalls` a second for `useTime` seconds
    InfinityAmmo = 3,  // shots cost no gold
};

} // namespace game

RG_ENUM_NAMES(game::PopupType, {"AttackRate", game::PopupType::AttackRate},
              {"TimeSlowsDown", game::PopupType::TimeSlowsDown}, {"HealWalls", game::PopupType::HealWalls},
              {"InfinityAmmo", game::PopupType::InfinityAmmo})
