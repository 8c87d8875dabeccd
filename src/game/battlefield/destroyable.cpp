/*
 * Keeps an obstacle's health and shows its loss through sound and bar. Start fills currentHealth
 * from health; Damage lowers it, may play a sound, updates the bar and calls Die when nothing is
 * left. Die is virtual, so a derived type can end differently.
 */
#include "game/battlefield/destroyable.hpp"

#include "game/animation/sprite_animator.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(Destroyable, "Destroyable") {
    type.Field("health", &Destroyable::health)
        .Field("healthUI", &Destroyable::healthUI)
        .Field("healthFill", &Destroyable::healthFill)
        .Field("deadSound", &Destroyable::deadSound)
        .Field("hitSound", &Destroyable::hitSound)
        .State("currentHealth", &Destroyable::currentHealth)
        .State("soundPlayRate", &Destroyable::soundPlayRate);
}

void Destroyable::Start() {
    animator = Object().GetComponent<SpriteAnimator>();
    // Until this line runs currentHealth is 0, so Dead() is true and Damage returns at once.
    currentHealth = health;
    ShowHealthBar(false);
    soundPlayRate = 1;
}

void Destroyable::Damage(float damage, BulletEffect, float) {
    if (currentHealth <= 0) return;
    currentHealth -= damage;
    // One hit sound per call: the first hit and the crossings of 75, 50 and 25 %.
    if (currentHealth < health * soundPlayRate) {
        if (EnemySoundController* sounds = EnemySoundController::Instance())
            sounds->PlayOneShotSound(hitSound, glm::vec2(GetTransform().Position()), 0, false);
        // Drops one step per sound: with health 100, a hit of 60 sounds and leaves 0.75, and a
        // following hit of 5 sounds too, as 35 is below 75.
        soundPlayRate -= 0.25f;
    }
    SetFill(health != 0 ? currentHealth / health : 0);
    if (damage > 0 && healthUI && !healthUI->ActiveSelf()) ShowHealthBar(true);
    if (currentHealth <= 0) Die();
}

void Destroyable::UnApplyEffect(BulletEffect) {
    GetRuntime().Log().Error(Object().Name() + ": obstacles take no status effects; UnApplyEffect ignored.");
}

void Destroyable::Die() {
    // Disabling also makes a ChangeNode on this object rewire the path.
    Object().SetActive(false);
}

void Destroyable::SetFill(float amount) {
    if (healthFill) healthFill->SetFillAmount(amount);
}

void Destroyable::ShowHealthBar(bool show) {
    if (healthUI) healthUI->SetActive(show);
}

} // namespace game
