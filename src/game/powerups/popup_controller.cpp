/*
 * Runs a power-up box from arming to its return to the pool. SetPopup resets the state and starts
 * the countdown, Damage wears the health down, and at zero Open passes the power-up to the manager
 * and starts a second, short timer. Boxes are reused, so whatever a previous life changed has to
 * be reset in SetPopup.
 */
#include "game/powerups/popup_controller.hpp"

#include "game/animation/sprite_animator.hpp"
#include "game/powerups/popup.hpp"
#include "game/powerups/popup_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(PopupController, "PopupController") {
    type.Required("iconAnimation", &PopupController::iconAnimation)
        .Required("healthUI", &PopupController::healthUI)
        .Required("timeFill", &PopupController::timeFill)
        .State("currentHealth", &PopupController::currentHealth)
        .Reported("opened", &PopupController::Opened);
}

namespace {
// Seconds the opening animation plays before the box goes back to the pool.
constexpr float kOpeningSeconds = 1.5f;
} // namespace

void PopupController::SetPopup(const Popup* pop) {
    if (!pop) {
        GetRuntime().Log().Error(Object().Name() + ": a power-up box was armed with no power-up.");
        GetRuntime().GetPool().Despawn(&Object());
        return;
    }
    if (healthUI) {
        healthUI->SetActive(false);
        // Looked up once and kept for later armings; it must be found before the bar is filled
        // below.
        if (!healthFill)
            if (rg::SceneObject* fill = healthUI->FindChild("Fill"))
                healthFill = fill->GetComponent<rg::Image>();
    }
    opened_ = false;
    currentHealth = pop->Health();
    SetHealthFill(1);
    if (timeFill) timeFill->SetFillAmount(1);
    // Must be set before the routine starts, since the countdown reads its duration from it.
    holdingPopup = pop;
    StartRoutine(Disappearing());
    // Open switched the collider off, so a reused box could not be hit without this.
    SetColliderEnabled(true);
}

rg::Routine PopupController::Disappearing() {
    const int total = holdingPopup->TimeDisappear();
    // Leaving here also keeps a total of 0 out of the division below.
    if (total == 0) co_return; // stays until it is opened
    float s = float(total);
    for (;;) {
        if (s < 0) {
            GetRuntime().GetPool().Despawn(&Object());
            co_return;
        }
        s -= GetRuntime().GetClock().DeltaTime();
        // With a total of 5 seconds, 2 seconds gone leave 3 / 5, a bar at 0.6. The time is tested
        // at the top of the next pass, so the box goes back one frame after it drops below zero.
        if (timeFill) timeFill->SetFillAmount(s / float(total));
        co_await rg::EndOfFrame();
    }
}

void PopupController::Damage(float amount, BulletEffect, float) {
    // Area effects and flames may still reach an opened box: it opens once.
    if (opened_ || !holdingPopup) return;
    currentHealth -= amount;
    if (healthUI) healthUI->SetActive(true);
    const float health = holdingPopup->Health();
    // A box of health 10 hit for 4 shows 0.6. A final hit of 12 passes -0.2, as the health is not
    // clamped.
    SetHealthFill(health != 0 ? currentHealth / health : 0);
    if (currentHealth > 0) return;
    Open();
}

void PopupController::Open() {
    // Set before anything else so that further damage is ignored and the power-up is handed over
    // once.
    opened_ = true;
    SetColliderEnabled(false);
    auto* animator = Object().GetComponent<SpriteAnimator>();
    if (iconAnimation) {
        const glm::vec3 at = GetTransform().Position() + glm::vec3(0, 0.5f, 0);
        rg::SceneObject* icon = GetRuntime().GetPool().Spawn(*iconAnimation, at);
        if (auto* look = icon->GetComponentInChildren<rg::SpriteRenderer>()) {
            look->SetSprite(holdingPopup->Icon());
            const rg::SpriteRenderer* box = animator ? animator->Graphics() : nullptr;
            // Draws the icon just in front of the box: order 4 gives 5, and without box graphics
            // it is 1.
            look->sortingOrder = (box ? box->sortingOrder : 0) + 1;
        }
    }
    if (PopupManager* manager = PopupManager::Instance())
        manager->SetPopup(holdingPopup);
    else
        GetRuntime().Log().Error(Object().Name() + ": a box was opened in a level without a PopupManager.");
    if (animator && !animator->Play("Death"))
        GetRuntime().Log().Error(Object().Name() + ": a power-up box's animator needs a \"Death\" sequence.");
    // Started whether or not the animation or the manager was found, so an opened box still
    // returns to the pool.
    StartRoutine(ReturnAfterOpening());
}

// Going back to the pool ends the box's routines, so whichever of this and the disappearing
// countdown comes first returns the box and the other never runs on.
rg::Routine PopupController::ReturnAfterOpening() {
    co_await rg::WaitSeconds(kOpeningSeconds);
    GetRuntime().GetPool().Despawn(&Object());
}

// A missing collider is logged and the box carries on; its countdown does not depend on one.
void PopupController::SetColliderEnabled(bool on) {
    if (auto* collider = Object().GetComponent<rg::Collider>())
        collider->SetEnabled(on);
    else
        GetRuntime().Log().Error(Object().Name() + ": a power-up box needs a 2D collider to be shot.");
}

void PopupController::SetHealthFill(float amount) {
    if (healthFill) healthFill->SetFillAmount(amount);
}

} // namespace game
