#pragma once
#include "game/bullets/bullet_controller.hpp"

namespace rg {
class Rigidbody2D;
}

namespace game {

// A physics arrow: thrown once by a force, it falls with its body's gravity and turns along
// its flight. Tested by the core's ray.
class ArrowController : public BulletController {
public:
    // The bullet's body, taken on the first Fire.
    rg::Rigidbody2D* rigidbody = nullptr;

    // Applies the force `movement` x 80 once (a force over the next step, not an impulse).
    void Fire(glm::vec2 movement) override;
    // The core step, then the arrow lines up with its velocity.
    void FixedUpdate() override;

protected:
    // The body on the first call; logged once when the template has none.
    rg::Rigidbody2D* Body();
};

} // namespace game
