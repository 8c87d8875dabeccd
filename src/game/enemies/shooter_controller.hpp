#pragma once
#include <cstdint>

#include "game/enemies/enemy_controller.hpp"

namespace rg {
class Template;
}

namespace game {

// An enemy that walks towards an obstacle but stops a random stand-off distance short of
// it and fires a projectile at it every attackRate (divided by the enemy time) instead of
// striking. Its projectiles deal its damage (multiplied by the difficulty). It pulls no levers.
class ShooterController final : public EnemyController {
public:
    // --- authored ---
    const rg::Template* projectile = nullptr; // with an EnemyProjectile
    float projectileSpeed = 5;                // world units per second
    float offsetMin = 0;                      // least stand-off distance from an obstacle
    float offsetMax = 0;                      // greatest stand-off distance
    uint32_t allowedHit = 0;                  // layers its projectiles can hit (a layer mask)
    // --- run time ---
    float offset = 0;                   // stand-off in use; drawn at spawn and after each node passed
    float tempOffset = 0;               // stand-off applied in the current physics step
    rg::SceneObject* shotPos = nullptr; // the child "ShotPos": where projectiles appear

    void SetEnemy(Node* startNode) override;

protected:
    void Initialize() override;
    void Move() override;
    rg::Routine Attack() override;

private:
    float DrawOffset();
    bool Near(glm::vec2 me, glm::vec2 node) const;
    void Fire();
};

} // namespace game
