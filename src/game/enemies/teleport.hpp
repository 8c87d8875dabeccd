#pragma once
#include <vector>

#include "game/enemies/teleporter.hpp"
#include "runtime/component.hpp"

namespace game {

class EnemyController;

// A teleport script on an enemy template: at the times of its row of the level's Teleporter
// the enemy stops, vanishes ("StartTeleport") and reappears at the row's node ("EndTeleport"),
// walking on from there. The script runs once per component: it starts when the enemy is
// first enabled.
class Teleport final : public rg::Component {
public:
    // --- authored ---
    int Index = 0;                  // the row of the Teleporter table
    bool stopWhenAttacking = false; // a due teleport waits while the enemy strikes
    // --- run time ---
    EnemyController* enemy = nullptr;
    std::vector<TeleportInfo> points;
    Teleporter* teleporter = nullptr;
    bool started = false;

    void OnEnable() override;

protected:
    virtual void StartTeleporting();
    virtual rg::Routine Teleporting(TeleportInfo point);
    virtual rg::Routine OnTeleported(TeleportInfo point);

private:
    float startEnemyTime_ = 1; // the enemy time when the script started
};

} // namespace game
