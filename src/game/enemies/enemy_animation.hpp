#pragma once
#include <cstdint>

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
