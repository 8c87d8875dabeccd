#include "game/enemies/enemy_animation.hpp"

namespace game {

const char* EnemyAnimationName(EnemyAnimation animation) {
    const std::string_view name = rg::EnumName(animation);
    return name.empty() ? "" : name.data(); // the names are string literals
}

} // namespace game
