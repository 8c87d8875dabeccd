#pragma once
#include "game/bullets/bullet_controller.hpp"

namespace game {

// The bullet of the Invulnerable ability: while the ability lasts every wall is immortal.
class HealAllBullet : public BulletController {
public:
    // Every active wall of the loaded scenes becomes immortal (showing its effect), or
    // mortal again.
    static void Immortal(bool toImmortal);
};

} // namespace game
