/*
 * Lets an enemy call in extra waves on a schedule. OnEnable gathers the points, the enemy and the
 * cast bar, then starts one Summoning routine for each point. That routine waits for its time,
 * halts the enemy and hands over to OnSummoned, which fills the bar, plays the end sequence,
 * starts the wave through the level and releases the enemy. started is set last, so an enable that
 * found something missing can be tried again, while a completed one is not repeated.
 */
#include "game/enemies/summon.hpp"

#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(Summon, "Summon") {
    type.Field("Index", &Summon::Index)
        .Field("stopWhenAttacking", &Summon::stopWhenAttacking)
        .State("started", &Summon::started)
        .RequireChild("CastUI");
}

namespace {
float CurrentEnemyTime() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->EnemyTime() : 1.0f;
}
} // namespace

void Summon::OnEnable() {
    if (started) return;
    if (!summoner) summoner = GetRuntime().FindObjectOfType<Summoner>();
    if (!summoner) return;
    // The size is cast before the subtraction so that an empty set gives -1 and rejects every
    // index; unsigned, it would wrap to a huge limit.
    if (Index < 0 || Index > int(summoner->set.size()) - 1) {
        GetRuntime().Log().Error(Object().Name() + "'s summon index is more than the length.");
        return;
    }
    if (points.empty()) points = summoner->set[size_t(Index)].points;
    if (!enemy) enemy = Object().GetComponent<EnemyController>();
    if (!enemy) {
        GetRuntime().Log().Error(Object().Name() + ": a summon script needs an EnemyController beside it.");
        return;
    }
    auto* animator = Object().GetComponent<SpriteAnimator>();
    if (!animator || !animator->HasAnimation("EndSummoning"))
        GetRuntime().Log().Error(Object().Name() + ": a summoner needs the sequence \"EndSummoning\".");
    castBar = Object().FindChild("CastUI");
    rg::SceneObject* fill = castBar ? castBar->FindChild("Fill") : nullptr;
    fillBar = fill ? fill->GetComponent<rg::Image>() : nullptr;
    ShowBar(false);
    StartSummoning();
}

void Summon::StartSummoning() {
    // Read once, so that all points are timed by the same rate even if the enemy time changes
    // later: absoluteTime 6 at 0.5 means 12 seconds.
    startEnemyTime_ = CurrentEnemyTime();
    for (const SummonerInfo& point : points)
        StartRoutine(Summoning(point));
    started = true;
}

// Taken by value: the routine outlives the loop that starts it and needs its own copy across the
// waits.
rg::Routine Summon::Summoning(SummonerInfo point) {
    if (point.wave.EnemiesAmount() == 0) co_return;
    co_await rg::WaitSeconds(point.absoluteTime / startEnemyTime_);
    if (stopWhenAttacking && enemy->IsAttacking())
        co_await rg::WaitWhile([this] { return enemy->IsAttacking(); });
    if (enemy->Dead()) co_return; // a body does not summon
    if (SpriteAnimator* animator = enemy->Animator(); animator && animator->HasAnimation("Summoning"))
        animator->Play("Summoning");
    enemy->SetIsMoveable(false);
    ShowBar(true);
    SetFill(0);
    StartRoutine(OnSummoned(std::move(point)));
}

rg::Routine Summon::OnSummoned(SummonerInfo point) {
    // As long as the wave takes to spawn at enemy time 1; plain game seconds.
    const float s = point.wave.timeBetweenEach * float(point.wave.EnemiesAmount() - 1);
    float counter = 0;
    while (counter < s) {
        if (enemy->Dead()) {
            ShowBar(false);
            co_return;
        }
        counter += GetRuntime().GetClock().DeltaTime();
        SetFill(counter / s);
        co_await rg::EndOfFrame();
    }
    ShowBar(false);
    float endLength = 0;
    if (SpriteAnimator* animator = enemy->Animator())
        if (AnimationRef end = animator->Play("EndSummoning")) endLength = end->Length();
    co_await rg::WaitSeconds(endLength / CurrentEnemyTime());
    // The wave is this component's routine: it stops when the summoner's object goes.
    if (LevelManager* level = LevelManager::Instance())
        StartRoutine(level->SpawnSingleWave(point.wave, true));
    // The wave routine is not awaited, so the enemy can walk on while its wave is still spawning.
    enemy->SetIsMoveable(true);
}

void Summon::ShowBar(bool show) {
    if (castBar && castBar->ActiveSelf() != show) castBar->SetActive(show);
}

void Summon::SetFill(float amount) {
    if (fillBar) fillBar->SetFillAmount(amount);
}

} // namespace game
