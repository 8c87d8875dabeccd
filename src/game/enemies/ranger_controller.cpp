#include "game/enemies/ranger_controller.hpp"

#include "game/battlefield/bridge.hpp"
#include "game/battlefield/node.hpp"
#include "game/enemies/enemy_projectile.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(RangerController, "RangerController") {
    type.Base<CasterController>()
        .Field("shotPos", &RangerController::shotPos)
        .Field("allowedHit", &RangerController::allowedHit)
        .Field("rangeDamage", &RangerController::rangeDamage)
        .Field("projectileSpeed", &RangerController::projectileSpeed)
        .Field("castingTime", &RangerController::castingTime)
        .Field("canMoveWhileCasting", &RangerController::canMoveWhileCasting)
        .Field("minTimeCastAfter", &RangerController::minTimeCastAfter)
        .Field("maxTimeCastAfter", &RangerController::maxTimeCastAfter)
        .Field("atkShoot", &RangerController::atkShoot);
}

void RangerController::SetEnemy(Node* start) {
    CasterController::SetEnemy(start);
    RestartCastLoop();
}

void RangerController::RestartCastLoop() {
    StopIfRunning(startCasting);
    startCasting = StartRoutine(StartCasting());
}

rg::Routine RangerController::StartCasting() {
    for (;;) {
        if (dead) co_return;
        if (currentlyCasting) co_await rg::WaitWhile([this] { return currentlyCasting; });
        co_await rg::WaitSeconds(GetRuntime().GetRandom().Range(minTimeCastAfter, maxTimeCastAfter));
        if (dead) {
            StopCasting();
            co_return;
        }
        if (isAttacking || isFreezed) co_await rg::WaitUntil([this] { return !isAttacking && !isFreezed; });
        Cast();
    }
}

void RangerController::Cast() {
    currentlyCasting = true;
    ShowCastBar(true);
    if (animator) animator->Play("Cast");
    casting = StartRoutine(Casting());
}

rg::Routine RangerController::Casting() {
    // Game seconds, not scaled by the enemy time; the bar holds while it strikes or is frozen.
    float t = 0;
    while (t < castingTime) {
        if (dead || !IsThereATarget(nextNode)) {
            // Without a target the loop ends too, until a hit, a bridge, a window or a new
            // spawn starts it again.
            StopCasting();
            co_return;
        }
        if (isAttacking || isFreezed) co_await rg::WaitUntil([this] { return !isAttacking && !isFreezed; });
        t += GetRuntime().GetClock().DeltaTime();
        SetCastProgress(castingTime > 0 ? t / castingTime : 1);
        co_await rg::EndOfFrame();
    }
    FinishCast();
}

bool RangerController::IsThereATarget(Node* node) const {
    if (!node || !node->NextNode()) return false;
    // Bounded by the node count of a sane graph; a loop without an obstacle has no target.
    for (int hops = 0; !node->Destroyable(); ++hops) {
        if (!node->NextNode() || node->Bridge() || hops >= 4096) return false;
        node = node->NextNode();
    }
    // Exactly in line: a straight horizontal or vertical run of nodes authored with the
    // same coordinate keeps the ranger's coordinate exact.
    const glm::vec3 at = node->GetTransform().Position();
    const glm::vec3 me = GetTransform().Position();
    return at.x == me.x || at.y == me.y;
}

void RangerController::FinishCast() {
    StartRoutine(FinishingCast());
}

rg::Routine RangerController::FinishingCast() {
    AnimationRef finish = animator ? animator->Play("FinishCast") : nullptr;
    ShowCastBar(false);
    if (finish) co_await rg::WaitSeconds(finish->Length());
    const bool wasDead = dead;
    StopCasting();
    if (wasDead) co_return;
    rg::Transform& from = shotPos ? shotPos->GetTransform() : GetTransform();
    const glm::vec3 at = from.Position();
    if (castEffect) {
        rg::SceneObject* shot = GetRuntime().GetPool().Spawn(*castEffect, at);
        if (auto* projectile = shot->GetComponent<EnemyProjectile>()) {
            // Where the ranger looks: its facing and its lean.
            projectile->Set(GetTransform().Right(), projectileSpeed, rangeDamage, allowedHit);
            lastProj = projectile;
        } else {
            GetRuntime().Log().Error(Object().Name() + ": its castEffect " + castEffect->Name() +
                                     " has no EnemyProjectile.");
        }
    }
    if (atkShoot)
        if (EnemySoundController* sounds = EnemySoundController::Instance())
            sounds->PlayOneShotSound(atkShoot, glm::vec2(at), 0, false);
    RestartCastLoop();
}

void RangerController::StopCasting() {
    StopIfRunning(casting);
    StopIfRunning(startCasting);
    ShowCastBar(false);
    currentlyCasting = false;
}

rg::Routine RangerController::Recast(float) {
    // The loop's own random pause applies, not timeCastAfterHit.
    StopCasting();
    startCasting = StartRoutine(StartCasting());
    co_return;
}

void RangerController::OutRecast() {
    recast = StartRoutine(Recast(GetRuntime().GetRandom().Range(minTimeCastAfter, maxTimeCastAfter)));
}

rg::Routine RangerController::WaitForBridge(game::Bridge* bridge) {
    PlayAnimation(EnemyAnimation::Idle);
    co_await rg::WaitUntil([bridge] { return bridge->IsBridgeDown(); });
    Advance();
    RestartCastLoop();
}

void RangerController::Move() {
    if (!canMoveWhileCasting && currentlyCasting) return;
    if (lastProj) {
        // Stands until its shot has left.
        if (!lastProj->IsMoving()) return;
        lastProj = nullptr;
    }
    EnemyController::Move();
}

} // namespace game
