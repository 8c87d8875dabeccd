#pragma once
#include "game/bullets/rifle_bullet_controller.hpp"

namespace game {

// The water ball of the WaterBall ability: it flies like a rifle bullet and, on its first
// contact, opens a growing freeze area (FreezeAreaEffect) that freezes and hurts what it
// reaches; the touched target itself gets an empty hit.
class EffectballBulletController final : public RifleBulletController {
public:
    // --- authored ---
    const rg::Template* areaOfEffect = nullptr;
    const rg::AudioClip* loopSound = nullptr;
    // --- from the ability, at each SetWeapon ---
    float range = 0;      // full size of the area
    float effectTime = 0; // life of the area and length of its effect
    float damage = 0;     // the area's damage to each target
    bool happend = false; // the area is made

    using BulletController::SetWeapon;
    void SetWeapon(Weapon* weapon, int shootThrough) override;
    // A circle test where the ball stands.
    bool DidHit() override;
    void Damage(float damage, IHitable* hitable) override;
    // The hit effect, the area (returned after `effectTime`) and its looping sound.
    void Hit(float seconds, glm::vec2 pos) override;
};

} // namespace game
