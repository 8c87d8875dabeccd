#pragma once
#include "game/bullets/bullet_controller.hpp"

namespace game {

// A bullet that flies straight at its weapon's bullet speed and tests a ray ahead of it.
// The rocket and the water ball fly the same way.
class RifleBulletController : public BulletController {
public:
    // The velocity direction given to Fire; not normalised (the rifle's recoil lengthens it).
    glm::vec2 movement{0, 0};

    void Fire(glm::vec2 direction) override { movement = direction; }
    // The core step, then the move.
    void FixedUpdate() override;
};

} // namespace game
