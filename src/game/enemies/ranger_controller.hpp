#pragma once
#include <cstdint>

#include "game/enemies/caster_controller.hpp"

namespace rg {
class AudioClip;
}

namespace game {

class EnemyProjectile;

// A caster that shoots obstacles from afar. From its spawn it runs a cast loop: after a
// random pause it casts, and the bar fills only while an obstacle lies ahead on its path
// exactly in line with it (same x or same y); a full bar plays "FinishCast" and fires its
// castEffect (a projectile) the way it faces. At an obstacle's node it strikes in melee.
class RangerController final : public CasterController {
public:
    // --- authored ---
    rg::SceneObject* shotPos = nullptr; // where projectiles appear
    uint32_t allowedHit = 0;            // layers its projectiles can hit (a layer mask)
    float rangeDamage = 5;              // one projectile; not multiplied by the difficulty
    float projectileSpeed = 5;          // world units per second
    float castingTime = 1;              // game seconds of casting with a target in line
    bool canMoveWhileCasting = false;
    float minTimeCastAfter = 0.5f; // the random pause before a cast, game seconds
    float maxTimeCastAfter = 1;
    const rg::AudioClip* atkShoot = nullptr; // played at each shot
    // --- run time ---
    rg::RoutineHandle startCasting;      // the cast loop
    rg::RoutineHandle casting;           // the cast in progress
    EnemyProjectile* lastProj = nullptr; // the last shot, until it starts to move

    void SetEnemy(Node* startNode) override;
    // Restarts the cast loop after a random pause; a window calls it when the ranger comes out.
    void OutRecast();
    // Whether an obstacle lies ahead of `node` on the path, in line with the ranger.
    bool IsThereATarget(Node* node) const;

protected:
    void Cast() override;
    void FinishCast() override;
    rg::Routine Recast(float time) override;
    rg::Routine WaitForBridge(game::Bridge* bridge) override;
    void StopCasting() override;
    void Move() override;

private:
    rg::Routine StartCasting();
    rg::Routine Casting();
    rg::Routine FinishingCast();
    // Starts a new cast loop in place of any that still runs.
    void RestartCastLoop();
};

} // namespace game
