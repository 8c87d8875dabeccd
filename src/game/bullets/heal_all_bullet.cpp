#include "game/bullets/heal_all_bullet.hpp"

#include <vector>

#include "game/battlefield/wall.hpp"
#include "runtime/runtime.hpp"

namespace game {

void HealAllBullet::Immortal(bool toImmortal) {
    rg::Runtime* runtime = rg::Runtime::Current();
    if (!runtime) return;
    std::vector<Wall*> walls;
    runtime->FindObjectsOfType(walls);
    for (Wall* wall : walls)
        wall->SetImmortal(toImmortal, true);
}

} // namespace game
