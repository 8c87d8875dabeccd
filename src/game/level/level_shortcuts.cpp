/*
 * Polls the keyboard and turns key presses into direct changes to the clock, a spawn or a win.
 */
#include <algorithm>

#include "game/level/level_manager.hpp"
#include "runtime/input.hpp"
#include "runtime/runtime.hpp"

namespace game {

// Desktop shortcuts: arrows change the game speed, A spawns a test enemy, W wins.
void LevelManager::KeyboardShortcuts() {
    const rg::Input& input = GetRuntime().GetInput();
    rg::Clock& clock = GetRuntime().GetClock();
    if (input.GetKeyDown(rg::Key::Right)) {
        clock.SetTimeScale(clock.TimeScale() + 0.5f);
    } else if (input.GetKey(rg::Key::Space) && input.GetKeyDown(rg::Key::Left)) {
        clock.SetTimeScale(1);
    } else if (input.GetKeyDown(rg::Key::Left)) {
        // Slowing down stops at normal speed: 1.5 becomes 1, and 1 stays 1.
        clock.SetTimeScale(std::max(1.0f, clock.TimeScale() - 0.5f));
    }
    if (input.GetKeyDown(rg::Key::A) && !waves.empty() && !waves[0].waves.empty() &&
        !waves[0].waves[0].enemies.empty()) {
        const SingleWave& group = waves[0].waves[0];
        SpawnEnemy(group.enemies[0], glm::vec2(0), group.startPosition, false);
    }
    if (input.GetKeyDown(rg::Key::W)) Win();
}

} // namespace game
