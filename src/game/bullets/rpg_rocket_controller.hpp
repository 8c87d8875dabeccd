#pragma once
#include <vector>

#include "game/bullets/rifle_bullet_controller.hpp"

namespace game {

// The rocket (the BigRocket ability and rocket bullet types): three parallel rays ahead of it;
// the first contact explodes it, hurting everything within `radius` of the impact point with
// a damage that falls off with distance.
class RpgRocketController final : public RifleBulletController {
public:
    float radius = 2;
    glm::vec3 secondPoint{0, 0.1f, 0}; // start of the second ray, added to the position unrotated
    glm::vec3 thirdPoint{0, -0.1f, 0};

    float Radius() const { return radius; }
    using BulletController::SetWeapon;
    // A rocket explodes once, whatever the weapon's piercing: its budget is 1.
    void SetWeapon(Weapon* weapon, int) override { BulletController::SetWeapon(weapon, 1); }
    bool DidHit() override;
    void Die() override;

private:
    std::vector<rg::Collider*> inBlast_; // reused from explosion to explosion
};

} // namespace game
