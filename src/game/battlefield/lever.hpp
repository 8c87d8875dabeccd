#pragma once
#include <functional>
#include <vector>

#include "game/battlefield/action.hpp"
#include "runtime/routine.hpp"

namespace game {

class SpriteAnimator;

using OnLeverDownHandler = std::function<void()>;
using OnLeverUpHandler = std::function<void()>;

// A lever on a node. Pulled down by a lever-pulling enemy (or another lever, or the D
// key), it lowers its actions and springs back up after `deactivateSeconds`; once the
// level's whole timeline has run it goes down for good.
class Lever final : public IAction {
public:
    // --- authored ---
    float deactivateSeconds = 0; // game seconds
    std::vector<IAction*> actions;
    // --- run time ---
    std::vector<OnLeverDownHandler> OnLeverDownEvent;
    std::vector<OnLeverUpHandler> OnLeverUpEvent;
    SpriteAnimator* animator = nullptr;
    bool isLeverDown = false;
    bool isLeverBeingPulled = false;
    bool enemyIsComingToActive = false;
    bool canLeverUp = false;

    bool IsLeverDown() const { return isLeverDown; }
    bool IsLeverBeingPulled() const { return isLeverBeingPulled; }
    void SetIsLeverBeingPulled(bool v) { isLeverBeingPulled = v; }
    bool EnemyIsComingToActive() const { return enemyIsComingToActive; }
    void SetEnemyIsComingToActive(bool v) { enemyIsComingToActive = v; }
    bool CanLeverUp() const { return canLeverUp; }

    void OnLeverDown() override;
    void OnLeverUp() override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    rg::Routine LevelLongTimer(float seconds);
    rg::Routine ResetTimer(float seconds);
    bool subscribed_ = false; // the handlers of `actions` are in the event lists
};

} // namespace game
