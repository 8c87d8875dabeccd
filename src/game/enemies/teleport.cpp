/*
 * Runs an enemy's scripted teleports as routines. OnEnable finds the level's table, copies the row
 * chosen by Index and starts one Teleporting routine per point. That routine waits until the point
 * is due, halts the enemy and plays the vanishing sequence, then hands over to OnTeleported, which
 * moves the enemy and lets it walk again. The routines share enemy and startEnemyTime_, so both
 * are set before the first one starts.
 */
#include "game/enemies/teleport.hpp"

#include "game/battlefield/node.hpp"
#include "game/battlefield/objects_portal.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(Teleport, "Teleport") {
    type.Field("Index", &Teleport::Index)
        .Field("stopWhenAttacking", &Teleport::stopWhenAttacking)
        .State("started", &Teleport::started);
}

namespace {
float CurrentEnemyTime() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->EnemyTime() : 1.0f;
}
} // namespace

void Teleport::OnEnable() {
    // A failed check below returns with started still false, so the next enable tries again.
    if (started) return;
    if (!teleporter) teleporter = GetRuntime().FindObjectOfType<Teleporter>();
    if (!teleporter) return;
    // The size becomes an int before the subtraction, so an empty table gives -1 and refuses index
    // 0 too.
    if (Index < 0 || Index > int(teleporter->set.size()) - 1) {
        GetRuntime().Log().Error(Object().Name() + "'s teleport index is more than the length.");
        return;
    }
    if (points.empty()) points = teleporter->set[size_t(Index)].points;
    if (!enemy) enemy = Object().GetComponent<EnemyController>();
    if (!enemy) {
        GetRuntime().Log().Error(Object().Name() + ": a teleport script needs an EnemyController beside it.");
        return;
    }
    auto* animator = Object().GetComponent<SpriteAnimator>();
    if (!animator || !animator->HasAnimation("EndTeleport"))
        GetRuntime().Log().Error(Object().Name() +
                                 ": a teleporting enemy needs the sequence \"EndTeleport\".");
    StartTeleporting();
}

void Teleport::StartTeleporting() {
    startEnemyTime_ = CurrentEnemyTime();
    // The waits all begin together, so each absoluteTime counts from the script's start, not from
    // the previous teleport.
    for (const TeleportInfo& point : points)
        StartRoutine(Teleporting(point));
    started = true;
}

rg::Routine Teleport::Teleporting(TeleportInfo point) {
    // With a starting enemy time of 2, a point at 10 comes due after 5 seconds; later changes of
    // enemy time do not move it.
    co_await rg::WaitSeconds(point.absoluteTime / startEnemyTime_);
    if (stopWhenAttacking && enemy->IsAttacking())
        co_await rg::WaitWhile([this] { return enemy->IsAttacking(); });
    if (enemy->Dead() || !point.location) co_return; // a body stays where it fell
    enemy->SetIsMoveable(false);
    if (SpriteAnimator* animator = enemy->Animator(); animator && animator->HasAnimation("StartTeleport")) {
        AnimationRef start = animator->Play("StartTeleport");
        co_await rg::WaitSeconds(start->Length() / CurrentEnemyTime());
    }
    StartRoutine(OnTeleported(point));
}

rg::Routine Teleport::OnTeleported(TeleportInfo point) {
    // The enemy may have died while the vanishing sequence played.
    if (enemy->Dead()) co_return;
    ObjectsPortal::Teleport(enemy->GetTransform(), point.location->GetTransform().Position());
    enemy->SetCurrentNode(point.location);
    // Turns the enemy towards its new next node at once.
    enemy->SetNode(point.location->NextNode());
    // Without an animator or the sequence this stays 0, and the enemy is still released below.
    float endLength = 0;
    if (SpriteAnimator* animator = enemy->Animator())
        if (AnimationRef end = animator->Play("EndTeleport")) endLength = end->Length();
    co_await rg::WaitSeconds(endLength / CurrentEnemyTime());
    enemy->SetIsMoveable(true);
}

} // namespace game
