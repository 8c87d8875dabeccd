#pragma once
#include "game/enemies/caster_controller.hpp"

namespace rg {
class AudioClip;
}

namespace game {

// A suicide attacker: it walks like every enemy, but at a node with an obstacle it charges
// for its attack time while the cast bar fills, then blows itself up: the obstacle takes
// its damage once and the bomber is dead. Its castEffect is the explosion.
class BomberController final : public CasterController {
public:
    // --- authored ---
    const rg::AudioClip* explosion = nullptr; // played at the explosion

protected:
    rg::Routine Recast(float time) override;
    // The charge at an obstacle (the enemy's attack routine); never sets isAttacking.
    rg::Routine Attack() override;
    void Cast() override;
    void StopCasting() override;
    // The explosion.
    void FinishCast() override;
};

} // namespace game
