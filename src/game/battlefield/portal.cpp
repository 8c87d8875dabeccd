/*
 * Ends the level, or the tutorial phase, when an enemy touches the trigger. Start plays the idle
 * animation, and OnTriggerEnter reacts once, since nothing here clears spent_ again.
 */
#include "game/battlefield/portal.hpp"

#include "game/animation/sprite_animator.hpp"
#include "game/level/level_manager.hpp"
#include "game/tutorial/tutorial.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(Portal, "Portal") {
    type.Field("tutorialPortal", &Portal::tutorialPortal);
}

void Portal::Start() {
    if (auto* animator = Object().GetComponent<SpriteAnimator>()) animator->Play("Idle");
}

void Portal::OnTriggerEnter(rg::Collider& other) {
    if (spent_) return;
    if (other.Object().Layer() != GetRuntime().GetLayers().NameToLayer("Enemy")) return;
    // Set before the outcome is known, so a portal that finds neither the tutorial nor a level
    // manager logs its error once and counts as spent all the same.
    spent_ = true;
    // Later enemies cause nothing.
    if (auto* own = Object().GetComponent<rg::Collider>()) own->SetEnabled(false);
    if (tutorialPortal) {
        if (Tutorial* tutorial = Tutorial::Instance())
            tutorial->Lost(tutorial->CurrentPhase());
        else
            GetRuntime().Log().Error(Object().Name() +
                                     ": a tutorial portal needs the tutorial, which this level lacks.");
        // A tutorial portal stops here on both branches and so never makes the level itself count
        // as lost.
        return;
    }
    if (LevelManager* level = LevelManager::Instance())
        level->Lose();
    else
        GetRuntime().Log().Error(Object().Name() +
                                 ": an enemy reached the portal but the level has no LevelManager.");
}

} // namespace game
