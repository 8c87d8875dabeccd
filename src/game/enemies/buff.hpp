#pragma once
#include <vector>

#include "game/enemies/bufferer.hpp"
#include "runtime/component.hpp"

namespace rg {
class Image;
class SceneObject;
class Template;
} // namespace rg

namespace game {

class BuffArea;
class EnemyController;

// A buff route on an enemy template: at the times of its row of the level's Bufferer the
// enemy stops and channels a buff (a cast bar fills), then buffs every enemy in its buff
// area. The route runs once per component: it starts when the enemy is first enabled.
class Buff final : public rg::Component {
public:
    // --- authored ---
    int Index = 0;                             // the row of the Bufferer table
    float buffTime = 0;                        // game seconds of channelling before the buff
    float buffMultiplier = 1;                  // multiplier of the buff given
    float buffLength = 4;                      // length of the buff given, game seconds
    float normalMoveSpeedAfterLastBuff = 1.5f; // the enemy's speed after its last buff
    bool stopWhenAttacking = true;             // a due buff waits while the enemy strikes
    bool stopWhenShotAt = true;                // a health loss during a channel ends the route
    const rg::Template* buffEffect = nullptr;  // the aura the buff shows
    // --- run time ---
    EnemyController* enemy = nullptr;
    std::vector<BuffInfo> points;
    Bufferer* bufferer = nullptr;
    bool started = false;
    rg::SceneObject* castBar = nullptr; // the enemy's "CastUI"
    rg::Image* fillBar = nullptr;       // its "Fill"
    float lastHealth = 0;
    int currentBuffIndex = 0; // channels started

    // Enemies now inside the buff area (empty without one).
    const std::vector<EnemyController*>& EnemiesToBuff() const;

    void OnEnable() override;

protected:
    virtual void StartBuffing();
    virtual rg::Routine Buffing(BuffInfo point);
    virtual rg::Routine OnBuffed(BuffInfo point);

private:
    void ShowBar(bool show);
    void SetFill(float amount);

    BuffArea* area_ = nullptr;
    float startEnemyTime_ = 1; // the enemy time when the route started
};

} // namespace game
