#pragma once
#include "game/bullets/bullet_controller.hpp"

namespace rg {
class Rigidbody2D;
}

namespace game {

// A thrown physics bullet: one force at the weapon's throw power, then its body's flight.
// Tested by the core's ray.
class NadeController final : public BulletController {
public:
    rg::Rigidbody2D* rigidbody = nullptr;
    float throwPower = 0; // the last throw power used

    void Fire(glm::vec2 movement) override;
};

} // namespace game
