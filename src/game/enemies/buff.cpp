#include "game/enemies/buff.hpp"

#include "game/enemies/buff_area.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(Buff, "Buff") {
    type.Field("Index", &Buff::Index)
        .Field("buffTime", &Buff::buffTime)
        .Field("buffMultiplier", &Buff::buffMultiplier)
        .Field("buffLength", &Buff::buffLength)
        .Field("normalMoveSpeedAfterLastBuff", &Buff::normalMoveSpeedAfterLastBuff)
        .Field("stopWhenAttacking", &Buff::stopWhenAttacking)
        .Field("stopWhenShotAt", &Buff::stopWhenShotAt)
        .Field("buffEffect", &Buff::buffEffect)
        .State("started", &Buff::started)
        .State("currentBuffIndex", &Buff::currentBuffIndex)
        .RequireChild("CastUI");
}

namespace {
const std::vector<EnemyController*> kNobody;

float CurrentEnemyTime() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->EnemyTime() : 1.0f;
}
} // namespace

const std::vector<EnemyController*>& Buff::EnemiesToBuff() const {
    return area_ ? area_->Enemies() : kNobody;
}

void Buff::OnEnable() {
    if (!area_) area_ = Object().GetComponentInChildren<BuffArea>(true);
    if (area_) area_->Clear();
    if (started) return;
    if (!bufferer) bufferer = GetRuntime().FindObjectOfType<Bufferer>();
    if (!bufferer) return;
    if (Index < 0 || Index > int(bufferer->set.size()) - 1) {
        GetRuntime().Log().Error(Object().Name() + "'s buff index is more than the length.");
        return;
    }
    if (points.empty()) points = bufferer->set[size_t(Index)].points;
    if (!enemy) enemy = Object().GetComponent<EnemyController>();
    if (!enemy) {
        GetRuntime().Log().Error(Object().Name() + ": a buff route needs an EnemyController beside it.");
        return;
    }
    if (!area_) GetRuntime().Log().Error(Object().Name() + ": a buff route needs a child with a BuffArea.");
    auto* animator = Object().GetComponent<SpriteAnimator>();
    if (!animator || !animator->HasAnimation("EndBuffing"))
        GetRuntime().Log().Error(Object().Name() + ": a buff route needs the sequence \"EndBuffing\".");
    castBar = Object().FindChild("CastUI");
    rg::SceneObject* fill = castBar ? castBar->FindChild("Fill") : nullptr;
    fillBar = fill ? fill->GetComponent<rg::Image>() : nullptr;
    ShowBar(false);
    currentBuffIndex = 0;
    StartBuffing();
}

void Buff::StartBuffing() {
    startEnemyTime_ = CurrentEnemyTime();
    for (const BuffInfo& point : points)
        StartRoutine(Buffing(point));
    started = true;
}

rg::Routine Buff::Buffing(BuffInfo point) {
    co_await rg::WaitSeconds(point.absoluteTime / startEnemyTime_);
    if (stopWhenAttacking && enemy->IsAttacking())
        co_await rg::WaitWhile([this] { return enemy->IsAttacking(); });
    if (enemy->Dead()) co_return; // a body does not channel
    if (SpriteAnimator* animator = enemy->Animator(); animator && animator->HasAnimation("Buffing"))
        animator->Play("Buffing");
    enemy->SetIsMoveable(false);
    ShowBar(true);
    SetFill(0);
    StartRoutine(OnBuffed(point));
}

rg::Routine Buff::OnBuffed(BuffInfo) {
    ++currentBuffIndex;
    // Game seconds, not scaled by the enemy time.
    float counter = 0;
    lastHealth = enemy->CurrentHealth();
    while (counter < buffTime) {
        counter += GetRuntime().GetClock().DeltaTime();
        SetFill(buffTime > 0 ? counter / buffTime : 1);
        if ((stopWhenShotAt && enemy->CurrentHealth() != lastHealth) || enemy->Dead()) {
            // Shot at: the route ends for good, the buffs still scheduled are dropped.
            ShowBar(false);
            enemy->SetIsMoveable(true);
            StopAllRoutines();
            co_return;
        }
        lastHealth = enemy->CurrentHealth();
        co_await rg::EndOfFrame();
    }
    ShowBar(false);
    float endLength = 0;
    if (SpriteAnimator* animator = enemy->Animator())
        if (AnimationRef end = animator->Play("EndBuffing")) endLength = end->Length();
    co_await rg::WaitSeconds(endLength / CurrentEnemyTime());
    const std::vector<EnemyController*>& enemies = EnemiesToBuff();
    for (size_t i = 0; i < enemies.size(); ++i)
        enemies[i]->Buff(buffLength, buffMultiplier, buffEffect);
    if (currentBuffIndex == int(points.size())) enemy->SetSpeed(normalMoveSpeedAfterLastBuff);
    enemy->SetIsMoveable(true);
}

void Buff::ShowBar(bool show) {
    if (castBar && castBar->ActiveSelf() != show) castBar->SetActive(show);
}

void Buff::SetFill(float amount) {
    if (fillBar) fillBar->SetFillAmount(amount);
}

} // namespace game
