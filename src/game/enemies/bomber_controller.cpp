#include "game/enemies/bomber_controller.hpp"

#include "game/battlefield/destroyable.hpp"
#include "game/battlefield/node.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/self_death.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(BomberController, "BomberController") {
    type.Base<CasterController>().Field("explosion", &BomberController::explosion);
}

rg::Routine BomberController::Attack() {
    if (!reachedNode || dead) co_return;
    if (isFreezed) co_await rg::WaitWhile([this] { return isFreezed; });
    if (!nextNode || !nextNode->Destroyable()) {
        Advance();
        co_return;
    }
    Cast();
    // Game seconds, not scaled by the enemy time; a buff shortens attackRate.
    float t = 0;
    while (t < attackRate) {
        t += GetRuntime().GetClock().DeltaTime();
        SetCastProgress(attackRate > 0 ? t / attackRate : 1);
        co_await rg::EndOfFrame();
        if (!nextNode || !nextNode->Destroyable()) {
            // Others broke the obstacle: on its way again.
            StopCasting();
            Advance();
            co_return;
        }
    }
    if (nextNode)
        if (game::Destroyable* obstacle = nextNode->Destroyable())
            obstacle->Damage(damage, BulletEffect::None, 0);
    FinishCast();
}

void BomberController::Cast() {
    currentlyCasting = true;
    ShowCastBar(true);
    if (animator) animator->Play(GetAnimation(EnemyAnimation::Attack), nullptr);
}

void BomberController::StopCasting() {
    StopIfRunning(attackRoutine);
    ShowCastBar(false);
    currentlyCasting = false;
}

rg::Routine BomberController::Recast(float time) {
    StopCasting();
    co_await rg::WaitSeconds(time);
    // The new charge starts from 0.
    attackRoutine = StartRoutine(Attack());
}

void BomberController::FinishCast() {
    const glm::vec3 at = GetTransform().Position();
    if (castEffect) {
        rg::SceneObject* blast = GetRuntime().GetPool().Spawn(*castEffect, at);
        // The blast returns itself to the pool after the lifetime its template gives it.
        if (auto* lifetime = blast->GetComponent<SelfDeath>()) lifetime->Call();
    }
    if (EnemySoundController* sounds = EnemySoundController::Instance())
        sounds->PlayOneShotSound(explosion, glm::vec2(at), 0, false);
    if (animator) animator->Play(GetAnimation(EnemyAnimation::Death), nullptr);
    dead = true;
    ShowHealthBar(false);
    for (rg::Collider* c : colliders)
        c->SetEnabled(false);
    ReturnToPoolAfter(2);
    StopCasting();
    // Counts for the level, not in the save slot's EnemiesKilled: it was not killed.
    if (LevelManager* level = LevelManager::Instance()) level->AddKill();
}

} // namespace game
