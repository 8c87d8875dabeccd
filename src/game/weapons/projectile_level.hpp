#pragma once
#include <cstdint>

#include "runtime/enum_names.hpp"

namespace game {

// A bullet type's level; also the index of its stats entry. Stored as its integer value.
enum class ProjectileLevel : int32_t {
    None = -1,
    One = 0,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten
};

constexpr int kProjectileLevelCount = 10;

} // namespace game

RG_ENUM_NAMES(game::ProjectileLevel, {"None", game::ProjectileLevel::None},
              {"One", game::ProjectileLevel::One}, {"Two", game::ProjectileLevel::Two},
              {"Three", game::ProjectileLevel::Three}, {"Four", game::ProjectileLevel::Four},
              {"Five", game::ProjectileLevel::Five}, {"Six", game::ProjectileLevel::Six},
              {"Seven", game::ProjectileLevel::Seven}, {"Eight", game::ProjectileLevel::Eight},
              {"Nine", game::ProjectileLevel::Nine}, {"Ten", game::ProjectileLevel::Ten})
