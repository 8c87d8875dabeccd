#pragma once
#include <vector>

#include "runtime/component.hpp"

namespace game {

class EnemyController;

// The buff area of a buffer or a buff route: a trigger collider on the layer "BuffArea"
// (which meets only "Enemy") on a child of the enemy. It keeps the enemies inside it,
// taken from each touching collider on the layer "Enemy" or its nearest parent with an
// EnemyController; the enemy carrying the area is never in its own list.
class BuffArea final : public rg::Component {
public:
    // Enemies now inside, in the order they came in (one entry per contact).
    const std::vector<EnemyController*>& Enemies() const { return enemies_; }
    void Clear() { enemies_.clear(); }

    void OnCreate() override;
    void OnTriggerEnter(rg::Collider& other) override;
    void OnTriggerExit(rg::Collider& other) override;

private:
    EnemyController* EnemyOf(rg::Collider& other) const;

    std::vector<EnemyController*> enemies_;
    int enemyLayer_ = -1;
};

} // namespace game
