#pragma once
#include "game/bullets/bullet_controller.hpp"

namespace game {

// The flame itself, held at the muzzle by its controller: it burns what its trigger overlaps,
// by the second, while CanHit. It never dies from hits; the controller puts it out.
class FlameThrowerBulletController final : public BulletController {
public:
    bool CanHit = false;

    void Fire(glm::vec2) override {}
    bool DidHit() override { return false; }
    void OnTriggerEnter(rg::Collider& other) override { Burn(other); }
    void OnTriggerStay(rg::Collider& other) override { Burn(other); }

private:
    void Burn(rg::Collider& other);
};

} // namespace game
