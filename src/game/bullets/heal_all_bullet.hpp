#pragma once
#include "game/bullets/bullet_controller.hpp"

namespace rg {
class SpriteRenderer;
}

namespace game {

// The bullet of the Invulnerable ability: fired, it makes every wall immortal and shows a
// ring that grows and fades; the walls stay immortal until the ability ends.
class HealAllBullet final : public BulletController {
public:
    // --- authored ---
    float startSize = 0.1f;
    float expandSpeed = 20;
    float radius = 40; // the ring grows to a uniform scale of 2 x radius
    float endFadePrecentage = 80;
    float fadeSpeed = 0.8f;
    // --- run time ---
    float startAlpha = 1;
    rg::SpriteRenderer* spriteRenderer = nullptr;
    bool startedFadingOut = false;

    using BulletController::SetWeapon;
    void SetWeapon(Weapon* weapon) override;
    void Fire(glm::vec2 movement) override;
    // Grows; dies at full size. No hit test and no out-of-screen test.
    void FixedUpdate() override;

    // Every active wall of the loaded scenes becomes immortal (showing its effect), or
    // mortal again.
    static void Immortal(bool toImmortal);

private:
    rg::Routine Fade(float target);
    float Opacity() const;
    void SetOpacity(float alpha);
    bool initialized_ = false;
};

} // namespace game
