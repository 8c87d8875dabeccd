#pragma once
#include <cstdint>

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

} // namespace game
