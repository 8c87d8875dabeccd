#include "game/enemies/enemy_animation.hpp"

namespace game {

const char* EnemyAnimationName(EnemyAnimation animation) {
    switch (animation) {
    case EnemyAnimation::Idle:
        return "Idle";
    case EnemyAnimation::Walk:
        return "Walk";
    case EnemyAnimation::Attack:
        return "Attack";
    case EnemyAnimation::Hit:
        return "Hit";
    case EnemyAnimation::Death:
        return "Death";
    }
    return "";
}

} // namespace game
