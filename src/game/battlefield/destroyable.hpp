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

// A breakable obstacle on a node: enemies arriving there strike it until it dies.
class Destroyable : public rg::Component, public IHitable {
public:
    // --- authored ---
    float health = 100;
    rg::SceneObject* healthUI = nullptr; // hidden until the first damage
    rg::Image* healthFill = nullptr;
    const rg::AudioClip* deadSound = nullptr;
    const rg::AudioClip* hitSound = nullptr;
    // --- run time ---
    float currentHealth = 0;
    SpriteAnimator* animator = nullptr;
    float soundPlayRate = 1; // fraction of health below which the next hit sound plays

    float Health() const { return health; }
    float CurrentHealth() const { return currentHealth; }
    bool Damaged() const { return health != currentHealth; }
    bool Dead() const { return currentHealth <= 0; }

    // `effect` and `effectTime` are ignored: obstacles take no status effects.
    void Damage(float damage, BulletEffect effect, float effectTime) override;
    // Obstacles take no effects; a call is reported in the log and changes nothing.
    void UnApplyEffect(BulletEffect be) override;
    virtual void Die();

    void Start() override;

protected:
    void SetFill(float amount);
    void ShowHealthBar(bool show);
};

} // namespace game
