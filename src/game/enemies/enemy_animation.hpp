#pragma once
#include <cstdint>

#include "runtime/enum_names.hpp"

namespace game {

// Names of the sequences every enemy animator carries; see EnemyAnimationName.
enum class EnemyAnimation : int32_t {
    Idle = 0,
    Walk = 1,
    Attack = 2,
    Hit = 3,
    Death = 4,
};

// "Idle", "Walk", "Attack", "Hit", "Death".
const char* EnemyAnimationName(EnemyAnimation animation);

} // namespace game

RG_ENUM_NAMES(game::EnemyAnimation, {"Idle", game::EnemyAnimation::Idle},
              {"Walk", game::EnemyAnimation::Walk}, {"Attack", game::EnemyAnimation::Attack},
              {"Hit", game::EnemyAnimation::Hit}, {"Death", game::EnemyAnimation::Death})
