// What a hit does to an enemy: health, the health bar, the flinch, the lever-pull
// restart, the one status effect at a time with its freeze overlay; and buffs.
#include "game/battlefield/node.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/enemies/vector_equality.hpp"
#include "game/persistence/database.hpp"
#include "game/player/player.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

// Applies one hit in order: health, statistics, bar, flinch, lever pull, effect and finally death.
// A hit with amount 0 still restarts a lever pull and brings its effect, but shows neither bar nor
// flinch.
void EnemyController::Damage(float amount, BulletEffect effect, float effectTime) {
    if (dead) return;
    if (EnemySoundController* sounds = EnemySoundController::Instance()) sounds->PlaySound(hitSound);
    currentHealth -= amount;
    if (Database::Instance())
        if (Slot* slot = Database::Instance()->CurrentSlot()) slot->DamageDone += amount;
    // FixedUpdate hides the bar of an enemy that is not the last one hit, so this must be set for
    // the bar shown below to stay.
    if (Player* player = Player::OriginalInstance()) player->SetLastHitEnemy(this);
    if (amount > 0 && !HealthBarShown()) ShowHealthBar(true);
    // With 20 of 50 health left the fill is 0.4. A maximum of 0 gives an empty bar instead of a
    // division by zero.
    SetHealthFill(health != 0 ? currentHealth / health : 0);
    if (amount > 0 && animator && !IsPlaying(EnemyAnimation::Hit))
        animator->Play(GetAnimation(EnemyAnimation::Hit), GetAnimation(EnemyAnimation::Idle));
    RestartLeverPull();
    // Hitting again with the effect already running neither restarts nor extends it.
    if (effect != currentEffect) {
        currentEffect = effect;
        // Freeze is called only for a freezing effect. If it refuses because the object is
        // inactive, no timer is started.
        if (effect != BulletEffect::None && (!IsFreezing(effect) || Freeze(true)))
            StartRoutine(UnApplyingEffect(effect, effectTime));
    }
    // Checked last, so that Die also clears an effect this same hit has brought.
    if (currentHealth <= 0) Die();
}

// Applies only to a puller standing at a lever node. The old routine is stopped before the new one
// starts; otherwise two pulls would fill the same bar and both would finish the lever.
void EnemyController::RestartLeverPull() {
    if (!stopWhenHit || !leverPuller || !lever || !reachedNode || !nextNode || !nextNode->Lever()) return;
    ShowCastUI(false);
    if (leverPull) StopRoutine(leverPull);
    // The pull starts again from zero one game second later.
    leverPull = StartRoutine(PullLever(lever, 1));
}

// Sets an effect without a timer, so it lasts until something calls UnApplyEffect or another
// effect replaces it. The result is false when nothing new took hold; None clears the current
// effect and also returns false.
bool EnemyController::ApplyEffect(BulletEffect be) {
    if (be == currentEffect) return false;
    currentEffect = be;
    if (be == BulletEffect::None) return false;
    if (IsFreezing(be)) return Freeze(true);
    return true;
}

// Whatever `be` is, the current effect is cleared; `be` only decides whether the enemy is
// unfrozen.
void EnemyController::UnApplyEffect(BulletEffect be) {
    currentEffect = BulletEffect::None;
    if (!dead && IsFreezing(be)) Freeze(false);
}

rg::Routine EnemyController::UnApplyingEffect(BulletEffect effect, float sec) {
    // Game seconds, not enemy time; never cancelled.
    co_await rg::WaitSeconds(sec);
    UnApplyEffect(effect);
}

// An inactive object is refused and left unchanged. Otherwise the overlay routine starts,
// isFreezed stops Move and holds the attack and lever routines, and the animator pauses on its
// current frame.
bool EnemyController::Freeze(bool freeze) {
    if (!Object().ActiveInHierarchy()) return false;
    effectAnimation = StartRoutine(freeze ? StartEffectAnimation(freezeEffect) : EndEffectAnimation());
    isFreezed = freeze;
    if (animator) animator->Pause(freeze);
    return true;
}

rg::Routine EnemyController::StartEffectAnimation(const rg::Template* effect) {
    // One overlay at a time: a second freeze keeps the one already shown.
    if (!effect || currentEffectAnimation || dead) co_return;
    rg::Transform& t = GetTransform();
    currentEffectAnimation = GetRuntime().GetPool().Spawn(*effect, t.Position(), t.Rotation());
    if (auto* overlay = currentEffectAnimation->GetComponent<SpriteAnimator>())
        overlay->Play(overlay->GetAnimationByName("Start"), overlay->GetAnimationByName("Idle"));
}

rg::Routine EnemyController::EndEffectAnimation() {
    if (!currentEffectAnimation || dead) co_return;
    float length = 0;
    if (auto* overlay = currentEffectAnimation->GetComponent<SpriteAnimator>()) {
        AnimationRef end = overlay->GetAnimationByName("End");
        overlay->Play(end);
        length = end ? end->Length() : 0.0f;
    }
    // The closing sequence plays out before the overlay goes back to the pool.
    co_await rg::WaitSeconds(length);
    // Checked again after the wait, since Die may have despawned the overlay in the meantime.
    if (currentEffectAnimation) {
        GetRuntime().GetPool().Despawn(currentEffectAnimation);
        currentEffectAnimation = nullptr;
    }
}

// A second buff during the first is dropped, not added or queued.
void EnemyController::Buff(float seconds, float multiplier, const rg::Template* effect) {
    if (buffed || dead || !Object().ActiveInHierarchy()) return;
    StartRoutine(Buffing(seconds, multiplier, effect));
}

rg::Routine EnemyController::Buffing(float seconds, float multiplier, const rg::Template* effect) {
    buffed = true;
    // attackRate is a pause, so it is divided while speed is multiplied: with multiplier 2, a
    // pause of 2 s becomes 1 s and speed 3 becomes 6. Both are computed from the start values, so
    // buffs one after another do not build up.
    attackRate = startAttackrate / multiplier;
    speed = startSpeed * multiplier;
    float remaining = seconds;
    glm::vec3 target = startSize * 1.2f;
    rg::SceneObject* aura = SpawnAura(effect);
    rg::Transform& t = GetTransform();
    while (remaining > 0) {
        float dt = GetRuntime().GetClock().DeltaTime();
        remaining -= dt;
        glm::vec3 scale = MoveTowards(t.LocalScale(), target, 1.5f * dt);
        t.SetLocalScale(scale);
        // Pulses between 1.0 and 1.2 times the start size.
        if (VectorsEqual(scale, startSize * 1.2f))
            target = startSize;
        else if (VectorsEqual(scale, startSize))
            target = startSize * 1.2f;
        // Death leaves the loop early but still reaches StopBuffing, which restores stats and size
        // and gives the aura back.
        if (dead) break;
        co_await rg::EndOfFrame();
    }
    StopBuffing(aura);
}

rg::SceneObject* EnemyController::SpawnAura(const rg::Template* effect) {
    if (!effect) return nullptr;
    // The aura is placed at the animator's graphics object when there is one, otherwise at the
    // enemy's own position.
    glm::vec3 at = animator && animator->Graphics() ? animator->Graphics()->GetTransform().Position()
                                                    : GetTransform().Position();
    rg::SceneObject* aura = GetRuntime().GetPool().Spawn(*effect, at, glm::quat(1, 0, 0, 0));
    rg::Transform& a = aura->GetTransform();
    if (!colliders.empty()) {
        glm::vec3 scale = a.LocalScale();
        // The width follows the first collider plus a margin: a collider 0.8 wide gives an x scale
        // of 1.0. Without colliders the aura keeps its own scale.
        scale.x = colliders[0]->Bounds().Size().x + 0.2f;
        a.SetLocalScale(scale);
    }
    a.SetParent(&GetTransform(), true);
    return aura;
}

// Restores the values taken at spawn rather than undoing the multiplication, so no rounding error
// remains. A buff without an aura ends after the stats are reset.
void EnemyController::StopBuffing(rg::SceneObject* aura) {
    speed = startSpeed;
    attackRate = startAttackrate;
    GetTransform().SetLocalScale(startSize);
    buffed = false;
    if (!aura) return;
    // Off the enemy before it waits in the pool, so that auras do not pile up as children of
    // the enemies they once showed on.
    aura->GetTransform().SetParent(nullptr, true);
    GetRuntime().GetPool().Despawn(aura);
}

} // namespace game
