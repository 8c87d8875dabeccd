#pragma once
#include <glm/glm.hpp>

#include "game/battlefield/destroyable.hpp"
#include "game/battlefield/healable.hpp"
#include "runtime/routine.hpp"

namespace rg {
class Animator;
class Sprite;
class SpriteRenderer;
} // namespace rg

namespace game {

// A wall: a Destroyable that can be healed, made immortal, revived, and may hide a
// portal (with a Spawner) that opens where it stood when it dies.
// Required children: "HealEffect" (with a state animator) and "ImmortalEffect" (with a
// sprite renderer).
class Wall final : public Destroyable, public IHealable {
public:
    // --- authored ---
    rg::SceneObject* portal = nullptr;
    glm::vec2 offset{0};
    bool samePositionAsWall = true;
    bool flip = true;
    float speedImmortalEffect = 1;
    // --- run time ---
    const rg::Sprite* startSprite = nullptr;
    rg::SceneObject* healEffect = nullptr;
    rg::Animator* anim = nullptr; // the heal effect's state animator
    bool immortal = false;
    rg::SpriteRenderer* immortalEffectRenderer = nullptr;
    float startAlpha = 1;
    glm::vec3 targetScale{1};
    rg::RoutineHandle healing;
    rg::RoutineHandle healingEffect;

    bool Immortal() const { return immortal; }

    void Damage(float damage, BulletEffect effect, float effectTime) override;
    void Die() override;
    void Heal(float hp, float time) override;
    void ImmidiateHeal(float hp);
    void SetImmortal(bool to, bool startEffect);
    void Revive();

    void Start() override;

protected:
    rg::Routine Healing(float hp, float time) override;

private:
    void OpenPortalAndVanish();
    rg::Routine VanishLater(float seconds);
    rg::Routine Halo(float targetAlpha, glm::vec3 scale, bool ending);
};

} // namespace game
