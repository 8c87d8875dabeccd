/*
 * Passes a pull on to the lever's actions and undoes it after a delay. Start turns each action
 * into a pair of handlers, OnLeverDown and OnLeverUp run them, and an accepted pull starts a
 * ResetTimer that calls OnLeverUp. canLeverUp gates the way back: Start sets it and LevelLongTimer
 * clears it.
 */
#include "game/battlefield/lever.hpp"

#include "game/animation/sprite_animator.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(Lever, "Lever") {
    type.Base<IAction>()
        .Field("deactivateSeconds", &Lever::deactivateSeconds)
        .Field("actions", &Lever::actions)
        .State("isLeverDown", &Lever::isLeverDown)
        .State("isLeverBeingPulled", &Lever::isLeverBeingPulled)
        .State("enemyIsComingToActive", &Lever::enemyIsComingToActive)
        .State("canLeverUp", &Lever::canLeverUp);
}

void Lever::Start() {
    for (IAction* action : actions) {
        if (!action) continue;
        // The handler keeps a plain pointer, so the action must live as long as it is subscribed.
        OnLeverDownEvent.push_back([action] { action->OnLeverDown(); });
        OnLeverUpEvent.push_back([action] { action->OnLeverUp(); });
    }
    subscribed_ = true;
    canLeverUp = true;
    animator = Object().GetComponent<SpriteAnimator>();
    // After the whole timeline no path may stay closed: down for good.
    if (LevelManager* level = LevelManager::Instance()) StartRoutine(LevelLongTimer(level->TotalLevelTime()));
}

rg::Routine Lever::LevelLongTimer(float seconds) {
    co_await rg::WaitSeconds(seconds);
    // Cleared before the pull, so that neither this pull's ResetTimer nor an earlier one can raise
    // the lever again.
    canLeverUp = false;
    OnLeverDown();
}

void Lever::OnLeverDown() {
    // A lever without actions ignores the pull: no animation, no state change, no timer.
    if (OnLeverDownEvent.empty()) return;
    for (size_t i = 0; i < OnLeverDownEvent.size(); ++i)
        OnLeverDownEvent[i]();
    if (animator) animator->Play("Active");
    isLeverDown = true;
    // Every pull has its own timer; earlier ones are not cancelled.
    StartRoutine(ResetTimer(deactivateSeconds));
}

// With 5 seconds, pulls at 0 and 3 raise the lever at 5, although the second pull is only 2
// seconds old, and again at 8.
rg::Routine Lever::ResetTimer(float seconds) {
    co_await rg::WaitSeconds(seconds);
    OnLeverUp();
}

void Lever::OnLeverUp() {
    if (!canLeverUp || OnLeverUpEvent.empty()) return;
    for (size_t i = 0; i < OnLeverUpEvent.size(); ++i)
        OnLeverUpEvent[i]();
    if (animator) animator->Play("InActive");
    isLeverDown = false;
}

void Lever::Update() {
    const rg::Input& input = GetRuntime().GetInput();
    if (input.GetKeyDown(rg::Key::D)) OnLeverDown();
    if (input.GetKeyDown(rg::Key::S)) OnLeverUp();
}

void Lever::OnDisable() {
    // Every handler in the lists belongs to one of `actions`; they stay unsubscribed.
    if (subscribed_ && !OnLeverDownEvent.empty() && !OnLeverUpEvent.empty()) {
        OnLeverDownEvent.clear();
        OnLeverUpEvent.clear();
    }
}

} // namespace game
