#pragma once
#include <vector>

namespace rg {
class Template;
}

namespace game {

class Node;

// One group of a wave: enemies spawned one after another at one start node.
struct SingleWave {
    // Enemy templates, spawned in this order.
    std::vector<const rg::Template*> enemies;
    // Enemy-time seconds between two spawns of this group.
    float timeBetweenEach = 0.3f;
    // Where the enemies appear; also the first node they are given.
    Node* startPosition = nullptr;
    // Game seconds after the previous group of the same wave (or the wave itself) was
    // released before this group is released.
    float timeUntill = 0;

    const std::vector<const rg::Template*>& Enemies() const { return enemies; }
    int EnemiesAmount() const { return int(enemies.size()); }
};

// A wave of the timeline: its groups, when its break begins and how long the break lasts.
struct Wave {
    std::vector<SingleWave> waves;
    // Wave-clock value (enemy-time seconds outside breaks, cumulative over the level) at
    // which this wave's break begins.
    float timeUntillWave = 0;
    // Game seconds between reaching timeUntillWave and releasing the wave.
    float breakTime = 0;

    const std::vector<SingleWave>& Waves() const { return waves; }
    float TimeUntillWave() const { return timeUntillWave; }
    float BreakTime() const { return breakTime; }
};

} // namespace game
