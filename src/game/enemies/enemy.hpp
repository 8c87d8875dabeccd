#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/animation/sprite_animator.hpp"
#include "game/enemies/enemy_animation.hpp"
#include "runtime/component.hpp"

namespace rg {
class Collider;
class Image;
class SceneObject;
class Template;
} // namespace rg

namespace game {

class Node;

// Base of every enemy: its stats, its health bar and the values taken at spawn.
// The level controller spawns an enemy template from the pool and calls SetEnemy.
class Enemy : public rg::Component {
public:
    // --- authored ---
    float health = 0;                           // maximum health; multiplied once by the difficulty at set-up
    float damage = 0;                           // one blow at an obstacle; multiplied once likewise
    float speed = 0;                            // world units per second at enemy time 1
    float attackRate = 0;                       // seconds between two blows at enemy time 1
    const rg::Template* freezeEffect = nullptr; // overlay shown while frozen
    // --- run time ---
    bool dead = false;
    bool initialized = false; // survives returns to the pool
    // The difficulty multiplier went into health and damage. Kept apart from `initialized`,
    // which a kind may clear to be set up again (the duplicater), so that it applies once.
    bool difficultyApplied = false;
    float currentHealth = 0;
    Node* startNode = nullptr;
    SpriteAnimator* animator = nullptr;
    std::vector<rg::Collider*> colliders;
    rg::SceneObject* healthUI = nullptr; // child "HealthUI"
    rg::Image* healthFill = nullptr;     // image of "HealthUI/Fill"
    float startAttackrate = 0;
    float startSpeed = 0;
    glm::vec3 startSize{1};

    bool Dead() const { return dead; }
    SpriteAnimator* Animator() const { return animator; }
    float CurrentHealth() const { return currentHealth; }

    // Starts a new life at `startNode`.
    virtual void SetEnemy(Node* startNode);
    // The animator's sequence named after `animation`; null without animator or sequence.
    AnimationRef GetAnimation(EnemyAnimation animation) const;
    void SetSpeed(float to) { speed = to; }

    // Abstract: only the controllers are made.
    ~Enemy() override = 0;

protected:
    // The one-time set-up: finds the parts and applies the difficulty multiplier.
    virtual void Initialize();
    void ShowHealthBar(bool show);
    bool HealthBarShown() const;
    void SetHealthFill(float amount);
};

} // namespace game
