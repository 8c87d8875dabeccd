#pragma once
#include "game/level/wave.hpp"
#include "runtime/component.hpp"

namespace game {

// Releases one extra wave on request; every enemy it spawns raises the level's total.
class Spawner final : public rg::Component {
public:
    game::Wave wave;
    bool canStartSpawn = true;

    const game::Wave& Wave() const { return wave; }
    // Starts the wave on this spawner's own object, unless spawning was stopped.
    void StartSpawn();
    // Stops the groups not yet released; groups already released finish on the level controller.
    void StopSpawning();
};

} // namespace game
