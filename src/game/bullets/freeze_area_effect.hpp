#pragma once
#include <vector>

#include "runtime/component.hpp"

namespace rg {
class CircleCollider2D;
class SpriteRenderer;
} // namespace rg

namespace game {

class EffectballBulletController;
class IHitable;

// The water ball's area: it grows from `startSize` towards its full size, fades in, and from
// `endFadePrecentage` percent of its size on fades out again; whatever enters it is frozen and
// hurt 0.2 to 1 second later; all of them lose the effect when the area ends.
class FreezeAreaEffect final : public rg::Component {
public:
    // --- authored ---
    float startSize = 0.3f;
    float expandSpeed = 20;       // growth of the scale vector per second
    float endFadePrecentage = 80; // percent of the full size where the fade-out starts
    float fadeSpeed = 0.8f;       // opacity per second
    // --- from the ball ---
    float range = 0, effectTime = 0, damage = 0;
    // --- run time ---
    float startAlpha = 1;
    rg::SpriteRenderer* spriteRenderer = nullptr;
    rg::CircleCollider2D* collider2d = nullptr;
    bool startedFadingOut = false;
    EffectballBulletController* effectball = nullptr;
    std::vector<IHitable*> effected;

    // Prepares a freshly spawned area for `ball`.
    void SetWeapon(EffectballBulletController* ball);
    // Ends the area after `seconds` game seconds: its targets lose the effect and it goes
    // back to the pool. (The effects are ended here rather than when the object is disabled,
    // so that an area torn down with its scene never reaches into enemies already gone.)
    void EndAfter(float seconds);
    void End();

    void FixedUpdate() override;
    void OnTriggerEnter(rg::Collider& other) override;
    void OnDisable() override;

private:
    rg::Routine Fade(float target);
    rg::Routine DelayedEffect(rg::Collider* other, float delay);
    rg::Routine EndLater(float seconds);
    float Opacity() const;
    void SetOpacity(float alpha);

    bool initialized_ = false;
};

} // namespace game
