#pragma once
#include "game/enemies/hitable.hpp"
#include "runtime/component.hpp"

namespace rg {
class AudioClip;
class Image;
class SceneObject;
} // namespace rg

namespace game {

class SpriteAnimator;

// A practice target of the tutorial's target phase: health with a bar, an optional sway
// left and right, "Hit" and "Death" sequences. A dead target lets bullets through and
// deactivates itself half a second after its death animation, which is what the tutorial
// waits for; a second later it is destroyed.
class TutorialTarget final : public rg::Component, public IHitable {
public:
    // --- authored ---
    rg::SceneObject* healthUI = nullptr; // hidden until the first damage
    rg::Image* healthFill = nullptr;     // current / maximum health
    float health = 100;
    SpriteAnimator* animator = nullptr;        // "Hit" and "Death"
    float moveX = 0;                           // half the sway's width, scene units; 0: no sway
    float speed = 2.5f;                        // sway speed, scene units a game second; 0: no sway
    const rg::AudioClip* hitSound = nullptr;   // a hit that does not kill
    const rg::AudioClip* deathSound = nullptr; // the target breaks

    // --- run time ---
    float currentHealth = 0;

    bool IsDead() const { return isDead_; }

    // Bullets' hits; the effect is ignored, and so is any hit after death.
    void Damage(float damage, BulletEffect effect, float effectTime) override;
    // Targets take no status effects: a call is logged and ignored.
    void UnApplyEffect(BulletEffect be) override;

    void Start() override;

private:
    rg::Routine Sway();
    void Die();
    void ShowBar(bool show);
    void PlaySound(const rg::AudioClip* clip) const;

    bool isDead_ = false;
};

} // namespace game
