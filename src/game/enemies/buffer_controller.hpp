#pragma once
#include <vector>

#include "game/enemies/caster_controller.hpp"

namespace game {

class BuffArea;

// A caster that runs a loop of random pauses and casts; each finished cast buffs every
// enemy inside its buff area (a child BuffArea). Its castEffect is the aura the buff shows.
class BufferController final : public CasterController {
public:
    // --- authored ---
    float buffSeconds = 2;         // length of the buff given, game seconds
    float multiplier = 1.3f;       // speed times it, time between blows divided by it
    float castingTime = 1;         // game seconds of casting
    float minTimeCastAfter = 0.5f; // the random pause before a cast, game seconds
    float maxTimeCastAfter = 1;
    bool canMoveWhileCasting = false;
    // --- run time ---
    rg::RoutineHandle startCasting; // the cast loop
    rg::RoutineHandle casting;      // the cast in progress

    // Enemies now inside the buff area (empty without one).
    const std::vector<EnemyController*>& EnemiesToBuff() const;

    void OnEnable() override;
    // A buffer taken again from the pool is enabled while still dead from its last life,
    // which ends the loop it starts there; its spawn starts the loop instead.
    void SetEnemy(Node* startNode) override;

protected:
    void Initialize() override;
    void Cast() override;
    void FinishCast() override;
    rg::Routine Recast(float time) override;
    void StopCasting() override;
    void Move() override;

private:
    rg::Routine CastLoop();
    rg::Routine Casting();

    BuffArea* area_ = nullptr;
};

} // namespace game
