/*
 * Walks a shooter along its nodes and lets it fire from a distance. Each Move step works out the
 * stand-off, steps towards the goal and, on arrival, starts Attack at an obstacle, waits at a
 * raised bridge or advances to the next node. Attack repeats animation, shot and pause until the
 * obstacle is gone, then advances. The two share reachedNode: Move sets it on arrival and clears
 * it when the shooter is out of reach again, which ends Attack at its next round.
 */
#include "game/enemies/shooter_controller.hpp"

#include <cmath>

#include "game/battlefield/bridge.hpp"
#include "game/battlefield/node.hpp"
#include "game/enemies/enemy_projectile.hpp"
#include "game/enemies/vector_equality.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(ShooterController, "ShooterController") {
    type.Base<EnemyController>()
        .Field("projectile", &ShooterController::projectile)
        .Field("projectileSpeed", &ShooterController::projectileSpeed)
        .Field("offsetMin", &ShooterController::offsetMin)
        .Field("offsetMax", &ShooterController::offsetMax)
        .Field("allowedHit", &ShooterController::allowedHit)
        .State("offset", &ShooterController::offset)
        .State("tempOffset", &ShooterController::tempOffset)
        .RequireChild("ShotPos");
}

void ShooterController::Initialize() {
    if (initialized) return;
    EnemyController::Initialize();
    // Without this child the error is logged and Fire uses the shooter's own position.
    shotPos = Object().FindChild("ShotPos");
    if (!shotPos) GetRuntime().Log().Error(Object().Name() + ": a shooter needs the child \"ShotPos\".");
}

void ShooterController::SetEnemy(Node* start) {
    EnemyController::SetEnemy(start);
    offset = DrawOffset();
}

float ShooterController::DrawOffset() {
    return GetRuntime().GetRandom().Range(offsetMin, offsetMax);
}

// Within the stand-off (and the 0.1 the arrival allows) on both axes.
bool ShooterController::Near(glm::vec2 me, glm::vec2 node) const {
    // Each axis is tested alone, so the reach is a square: with tempOffset 1.5 a node up to 1.6
    // away on both x and y counts as near.
    return std::abs(node.x - me.x) <= tempOffset + 0.1f && std::abs(node.y - me.y) <= tempOffset + 0.1f;
}

void ShooterController::Move() {
    if (!nextNode) {
        if (!IsPlaying(EnemyAnimation::Hit)) PlayAnimation(EnemyAnimation::Idle);
        return;
    }
    if (isFreezed || !isMoveable) return;
    rg::Transform& t = GetTransform();
    const glm::vec3 node = nextNode->GetTransform().Position();
    if (nextNode->Destroyable()) {
        // On a 0.1 grid, halves to even.
        const double standOff = std::min(double(std::abs(node.x - t.Position().x)), double(offset));
        tempOffset = float(std::nearbyint(standOff * 10) / 10);
    } else {
        tempOffset = 0;
    }
    if (!Near(glm::vec2(t.Position()), glm::vec2(node))) reachedNode = false;
    // The goal lies tempOffset short of the node on the side the shooter comes from.
    const glm::vec3 goal = node - t.Right() * tempOffset;
    t.SetPosition(
        MoveTowards(t.Position(), goal, speed * GetRuntime().GetClock().FixedDeltaTime() * EnemyTime()));
    if (animator) {
        if (reachedNode) return;
        if (!IsPlaying(EnemyAnimation::Hit)) PlayAnimation(EnemyAnimation::Walk);
    }
    if (reachedNode || !Near(glm::vec2(t.Position()), glm::vec2(node))) return;
    if (nextNode->Destroyable()) {
        reachedNode = true;
        // An earlier Attack may still be in its pause after reachedNode was cleared; left running,
        // it would see the flag set again and fire alongside the new one.
        if (attackRoutine && IsRunning(attackRoutine)) StopRoutine(attackRoutine);
        attackRoutine = StartRoutine(Attack());
        return;
    }
    game::Bridge* bridge = nextNode->Bridge();
    if (!bridge || bridge->IsBridgeDown()) {
        offset = DrawOffset();
        isAttacking = false;
        Advance();
        return;
    }
    // Keeps later steps from starting a second wait for the same bridge.
    reachedNode = true;
    StartRoutine(WaitForBridge(bridge));
}

rg::Routine ShooterController::Attack() {
    for (;;) {
        if (!reachedNode || dead) {
            isAttacking = false;
            co_return;
        }
        if (isFreezed) co_await rg::WaitWhile([this] { return isFreezed; });
        // Checked after the freeze, because the obstacle can fall while the shooter is frozen.
        if (!nextNode || !nextNode->Destroyable()) {
            isAttacking = false;
            Advance();
            co_return;
        }
        isAttacking = true;
        if (animator) {
            AnimationRef attack = GetAnimation(EnemyAnimation::Attack);
            animator->Play(attack, GetAnimation(EnemyAnimation::Idle));
            // The shot follows the animation without a new check: a shooter that dies
            // during it still fires.
            co_await rg::WaitSeconds(attack ? attack->Length() : 0.0f);
        }
        Fire();
        // The pause comes on top of the animation, and only the pause scales with the enemy time:
        // attackRate 2 at enemy time 0.5 waits 4 seconds.
        co_await rg::WaitSeconds(attackRate / EnemyTime());
    }
}

void ShooterController::Fire() {
    if (!projectile) return;
    const glm::vec3 at = (shotPos ? shotPos->GetTransform() : GetTransform()).Position();
    rg::SceneObject* shot = GetRuntime().GetPool().Spawn(*projectile, at);
    // Set has to follow the spawn, since it replaces the direction, speed and facing left from an
    // earlier flight.
    if (auto* p = shot->GetComponent<EnemyProjectile>())
        p->Set(GetTransform().Right(), projectileSpeed, damage, allowedHit);
    else
        GetRuntime().Log().Error(Object().Name() + ": its projectile " + projectile->Name() +
                                 " has no EnemyProjectile.");
}

} // namespace game
