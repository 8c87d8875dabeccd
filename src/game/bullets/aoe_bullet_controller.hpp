#pragma once
#include <vector>

#include "game/animation/sprite_animator.hpp"
#include "game/bullets/bullet_controller.hpp"

namespace rg {
class CircleCollider2D;
class SceneObject;
} // namespace rg

namespace game {

class Aoe;
class AoeController;
class EnemyController;

// The area weapon's grenade: it flies (off screen too) until the player taps, then plays its
// "Explode" animation and opens a circle that holds its status effect on every enemy that
// comes inside until the weapon's `Time` after the tap. Every enemy inside also takes the
// weapon's damage once per explosion, as the explosion bullet's description promises.
class AoeBulletController final : public BulletController {
public:
    Aoe* aoe = nullptr;
    glm::vec2 movement{0, 0}; // zero once it explodes
    SpriteAnimator* animator = nullptr;
    AnimationRef explodeAnimation;
    rg::CircleCollider2D* collider = nullptr; // the explosion area, on only while exploding
    AoeController* aoeController = nullptr;
    std::vector<EnemyController*> affectedEnemies; // took its effect in this explosion

    void Fire(glm::vec2 direction) override;
    // Flies; no hit test, no out-of-screen test.
    void FixedUpdate() override;
    bool DidHit() override { return false; }
    void SetController(WeaponController* weaponController) override;
    void Die() override;
    // Called by the area controller when the player taps.
    void Explode();
    void OnTriggerEnter(rg::Collider& other) override;
    bool Exploding() const { return exploding_; }

private:
    rg::Routine Explosion();
    rg::Routine TakeEffect(EnemyController* enemy);
    // The explosion's damage, once per enemy (whoWeHit keeps who was hurt).
    void Hurt(EnemyController* enemy);
    void ShowSprite(bool show);

    bool firstFire_ = true;
    bool exploding_ = false;
    rg::SceneObject* shownEffect_ = nullptr;
};

} // namespace game
