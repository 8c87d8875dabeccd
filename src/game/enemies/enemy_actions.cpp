// The busy states of an enemy at a node (striking, waiting for a bridge, pulling a
// lever) and its death.
#include "game/battlefield/bridge.hpp"
#include "game/battlefield/destroyable.hpp"
#include "game/battlefield/lever.hpp"
#include "game/battlefield/node.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/level/level_manager.hpp"
#include "game/persistence/database.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"

namespace game {

// Strikes the obstacle at nextNode until it is gone. Each pass asks the node for its obstacle
// again, so one destroyed between two blows, by this enemy or something else, ends the loop and
// sends the enemy on. Clearing reachedNode or dying ends it at the next pass.
rg::Routine EnemyController::Attack() {
    for (;;) {
        if (!reachedNode || dead) {
            isAttacking = false;
            co_return;
        }
        // A frozen or held enemy stays in the routine and goes on striking afterwards, rather than
        // arriving at the node a second time.
        if (isFreezed) co_await rg::WaitWhile([this] { return isFreezed; });
        if (!isMoveable) co_await rg::WaitUntil([this] { return isMoveable; });
        if (!nextNode) co_return;
        game::Destroyable* obstacle = nextNode->Destroyable();
        if (!obstacle) {
            isAttacking = false;
            Advance();
            co_return;
        }
        isAttacking = true;
        if (animator)
            animator->Play(GetAnimation(EnemyAnimation::Attack), GetAnimation(EnemyAnimation::Idle));
        // The blow lands as the animation starts, and the wait follows it. An attackRate of 2 at
        // enemy time 2 gives one blow per game second.
        obstacle->Damage(damage, BulletEffect::None, 0);
        // Enemy time read at the blow.
        co_await rg::WaitSeconds(attackRate / EnemyTime());
    }
}

// While this waits, the enemy's position equals its target, so Move does nothing. Advance sets a
// new target and thereby lets it walk again.
rg::Routine EnemyController::WaitForBridge(game::Bridge* bridge) {
    PlayAnimation(EnemyAnimation::Idle);
    co_await rg::WaitUntil([bridge] { return bridge->IsBridgeDown(); });
    Advance();
}

// `after` delays the start: 0 on arrival at the lever, 1 when a hit restarts the pull.
rg::Routine EnemyController::PullLever(game::Lever* target, float after) {
    co_await rg::WaitSeconds(after);
    target->SetIsLeverBeingPulled(true);
    ShowCastUI(true);
    SetCastFill(0);
    if (dead) co_return;
    PlayAnimation(EnemyAnimation::Idle);
    // Game seconds, not scaled by enemy time; a freeze holds the bar where it is.
    float t = 0;
    // With a pull time of 4, one second of pulling fills a quarter of the bar. A pull time of 0
    // skips the loop, so the division never sees it.
    while (t < leverPullTime) {
        if (dead) co_return;
        t += GetRuntime().GetClock().DeltaTime();
        SetCastFill(t / leverPullTime);
        co_await rg::EndOfFrame();
        // The wait comes after the frame's time was added, so the frozen span itself adds nothing
        // to t.
        if (isFreezed) co_await rg::WaitWhile([this] { return isFreezed; });
    }
    ShowCastUI(false);
    // The lever goes down before its two flags are released, so a puller that spawns later sees it
    // as down and does not claim it.
    target->OnLeverDown();
    target->SetIsLeverBeingPulled(false);
    target->SetEnemyIsComingToActive(false);
    Advance();
}

// Ends the enemy's life: effect, death animation, sound, lever, health bar, colliders, return to
// the pool and kill counts. Damage ignores a dead enemy, so further hits do not count the kill
// again.
void EnemyController::Die() {
    // Must come before dead is set, because UnApplyEffect skips the unfreeze for a dead enemy. The
    // unfreeze also takes the animator out of its pause before the death sequence is played.
    UnApplyEffect(currentEffect);
    if (animator) {
        AnimationRef death = GetAnimation(EnemyAnimation::Death);
        animator->Play(death, nullptr);
        StartRoutine(DeathPose(death ? death->Length() : 0.0f));
    }
    dead = true;
    if (EnemySoundController* sounds = EnemySoundController::Instance())
        sounds->PlayOneShotSound(deathSound, glm::vec2(GetTransform().Position()), 0, false);
    // Releasing both flags lets another lever puller claim the lever when it spawns.
    if (leverPuller && lever) {
        lever->SetIsLeverBeingPulled(false);
        lever->SetEnemyIsComingToActive(false);
        ShowCastUI(false);
    }
    ShowHealthBar(false);
    for (rg::Collider* c : colliders)
        c->SetEnabled(false);
    // The body stays on the field for 2 game seconds.
    ReturnToPoolAfter(2);
    // The unfreeze above may have left EndEffectAnimation waiting for the overlay. Clearing the
    // pointer tells it that the overlay is already despawned.
    if (currentEffectAnimation) {
        GetRuntime().GetPool().Despawn(currentEffectAnimation);
        currentEffectAnimation = nullptr;
    }
    if (Database::Instance())
        if (Slot* slot = Database::Instance()->CurrentSlot()) slot->EnemiesKilled += 1;
    if (LevelManager* level = LevelManager::Instance()) level->AddKill();
}

rg::Routine EnemyController::DeathPose(float seconds) {
    co_await rg::WaitSeconds(seconds);
    // The last death frame stays on screen.
    if (animator) animator->Stop();
}

// The delay belongs to the level when there is one; otherwise the enemy runs it as its own
// routine.
void EnemyController::ReturnToPoolAfter(float seconds) {
    if (LevelManager* level = LevelManager::Instance())
        level->CallLater([this] { ReturnToPool(); }, seconds);
    else
        StartRoutine(ReturnToPoolLater(seconds));
}

rg::Routine EnemyController::ReturnToPoolLater(float seconds) {
    co_await rg::WaitSeconds(seconds);
    ReturnToPool();
}

void EnemyController::ReturnToPool() {
    if (Object().Origin())
        GetRuntime().GetPool().Despawn(&Object());
    else
        Object().SetActive(false);
}

} // namespace game
