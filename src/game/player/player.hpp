#pragma once
#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace game {

class Enemy;

// Base of the player's controller. Enemy damage writes LastHitEnemy; enemies read it
// so that only the enemy hit last shows its health bar.
class Player : public rg::Component {
public:
    // The player of the running level; set at creation, cleared when it goes. Null
    // in a level without a player.
    static Player* OriginalInstance() { return rg::CurrentInstance<Player>(); }

    Enemy* LastHitEnemy() const { return lastHitEnemy; }
    void SetLastHitEnemy(Enemy* enemy) { lastHitEnemy = enemy; }

    void OnCreate() override;

    // Abstract: the player's controller is the one made.
    ~Player() override = 0;

private:
    Enemy* lastHitEnemy = nullptr;
};

} // namespace game
