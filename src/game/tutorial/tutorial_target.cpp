/*
 * Runs a practice target from start to removal. Start refills the health, hides the bar and
 * launches the sway routine; Damage takes health away and hands over to Die at zero or below.
 * isDead_ ties the parts together: once Die has set it, Sway ends and later hits return at once.
 * The removal itself is left to delayed calls on the level manager.
 */
#include "game/tutorial/tutorial_target.hpp"

#include <algorithm>
#include <cmath>

#include "game/animation/sprite_animator.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(TutorialTarget, "TutorialTarget") {
    type.Field("healthUI", &TutorialTarget::healthUI)
        .Field("healthFill", &TutorialTarget::healthFill)
        .Field("health", &TutorialTarget::health)
        .Field("animator", &TutorialTarget::animator)
        .Field("moveX", &TutorialTarget::moveX)
        .Field("speed", &TutorialTarget::speed)
        .Field("hitSound", &TutorialTarget::hitSound)
        .Field("deathSound", &TutorialTarget::deathSound)
        .State("currentHealth", &TutorialTarget::currentHealth)
        .Reported("IsDead", &TutorialTarget::IsDead);
}

void TutorialTarget::Start() {
    isDead_ = false;
    currentHealth = health;
    if (healthFill) healthFill->SetFillAmount(1);
    ShowBar(false);
    // Targets right of the middle face the middle, as the character does from there.
    if (rg::SpriteRenderer* sr = animator ? animator->Graphics() : nullptr)
        sr->flipX = GetTransform().Position().x > 0;
    StartRoutine(Sway());
}

rg::Routine TutorialTarget::Sway() {
    if (moveX == 0 || speed == 0) co_return;
    const float x = GetTransform().Position().x;
    // Standing at x = 3 with moveX = 2, the target travels between 5 and 1.
    float ends[2] = {x + moveX, x - moveX}; // the right end first
    int heading = 0;
    while (!isDead_) {
        co_await rg::EndOfFrame();
        // Death can come during the wait, so the flag is read again; without this a dead target
        // would move one more step.
        if (isDead_) co_return;
        glm::vec3 p = GetTransform().Position();
        const float step = speed * GetRuntime().GetClock().DeltaTime();
        const float to = ends[heading];
        // The last step lands exactly on the end instead of passing it: with a step of 0.05, a
        // target at 4.97 heading for 5 is set to 5. The exact comparison below relies on this to
        // turn the target round.
        p.x = std::abs(to - p.x) <= step ? to : p.x + (to > p.x ? step : -step);
        GetTransform().SetPosition(p);
        if (p.x == to) heading = 1 - heading;
    }
}

void TutorialTarget::Damage(float damage, BulletEffect, float) {
    if (isDead_) return;
    currentHealth -= damage;
    // A hit of zero damage leaves the bar hidden.
    if (damage > 0 && healthUI && !healthUI->ActiveSelf()) ShowBar(true);
    if (healthFill) healthFill->SetFillAmount(health != 0 ? currentHealth / health : 0);
    // A "Hit" already playing is not restarted by the next hit.
    if (animator && animator->PlayingAnimation() && animator->PlayingAnimation()->Name() != "Hit")
        animator->Play("Hit");
    if (currentHealth <= 0)
        Die();
    else
        PlaySound(hitSound);
}

void TutorialTarget::UnApplyEffect(BulletEffect) {
    GetRuntime().Log().Warning(Object().Name() + ": tutorial targets take no status effects.");
}

void TutorialTarget::Die() {
    isDead_ = true;
    PlaySound(deathSound);
    AnimationRef death = animator ? animator->Play("Death") : nullptr;
    const float length = death ? death->Length() : 0;
    ShowBar(false);
    if (auto* collider = Object().GetComponentInChildren<rg::Collider>()) collider->SetEnabled(false);
    rg::SceneObject* self = &Object();
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        GetRuntime().Log().Error(Object().Name() +
                                 ": a tutorial target needs the level controller to go away.");
        self->SetActive(false);
        return;
    }
    // Both delays count from the moment of death: after a death animation of 0.8 s the target is
    // deactivated at 1.3 s and destroyed at 1.8 s.
    level->CallLater([self] { self->SetActive(false); }, length + 0.5f);
    rg::Runtime* runtime = &GetRuntime();
    level->CallLater([runtime, self] { runtime->Destroy(self); }, length + 1);
}

void TutorialTarget::PlaySound(const rg::AudioClip* clip) const {
    // Either sound may be left unset; the target is then silent for it.
    if (!clip) return;
    if (EnemySoundController* sounds = EnemySoundController::Instance())
        sounds->PlayOneShotSound(clip, glm::vec2(GetTransform().Position()), 0, false);
}

void TutorialTarget::ShowBar(bool show) {
    if (healthUI) healthUI->SetActive(show);
}

} // namespace game
