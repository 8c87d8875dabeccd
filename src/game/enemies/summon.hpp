#pragma once
#include <vector>

#include "game/enemies/summoner.hpp"
#include "runtime/component.hpp"

namespace rg {
class Image;
class SceneObject;
} // namespace rg

namespace game {

class EnemyController;

// A summon script on an enemy template: at the times of its row of the level's Summoner the
// enemy stops and channels (a cast bar fills) for as long as the wave it calls takes to
// arrive, then the level spawns that wave at its start node, counted as extra enemies. The
// script runs once per component: it starts when the enemy is first enabled.
class Summon final : public rg::Component {
public:
    // --- authored ---
    int Index = 0;                  // the row of the Summoner table
    bool stopWhenAttacking = false; // a due summon waits while the enemy strikes
    // --- run time ---
    EnemyController* enemy = nullptr;
    std::vector<SummonerInfo> points;
    Summoner* summoner = nullptr;
    bool started = false;
    rg::SceneObject* castBar = nullptr; // the enemy's "CastUI"
    rg::Image* fillBar = nullptr;       // its "Fill"

    void OnEnable() override;

protected:
    virtual void StartSummoning();
    virtual rg::Routine Summoning(SummonerInfo point);
    virtual rg::Routine OnSummoned(SummonerInfo point);

private:
    void ShowBar(bool show);
    void SetFill(float amount);

    float startEnemyTime_ = 1; // the enemy time when the script started
};

} // namespace game
