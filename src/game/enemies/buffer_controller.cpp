#include "game/enemies/buffer_controller.hpp"

#include "game/enemies/buff_area.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(BufferController, "BufferController") {
    type.Base<CasterController>()
        .Field("buffSeconds", &BufferController::buffSeconds)
        .Field("multiplier", &BufferController::multiplier)
        .Field("castingTime", &BufferController::castingTime)
        .Field("minTimeCastAfter", &BufferController::minTimeCastAfter)
        .Field("maxTimeCastAfter", &BufferController::maxTimeCastAfter)
        .Field("canMoveWhileCasting", &BufferController::canMoveWhileCasting);
}

namespace {
const std::vector<EnemyController*> kNobody;
}

const std::vector<EnemyController*>& BufferController::EnemiesToBuff() const {
    return area_ ? area_->Enemies() : kNobody;
}

void BufferController::Initialize() {
    if (initialized) return;
    CasterController::Initialize();
    area_ = Object().GetComponentInChildren<BuffArea>(true);
    if (!area_) GetRuntime().Log().Error(Object().Name() + ": a buffer needs a child with a BuffArea.");
}

void BufferController::OnEnable() {
    if (!area_) area_ = Object().GetComponentInChildren<BuffArea>(true);
    if (area_) area_->Clear();
    startCasting = StartRoutine(CastLoop());
}

void BufferController::SetEnemy(Node* start) {
    CasterController::SetEnemy(start);
    if (!startCasting || !IsRunning(startCasting)) startCasting = StartRoutine(CastLoop());
}

rg::Routine BufferController::CastLoop() {
    for (;;) {
        if (dead) co_return;
        if (currentlyCasting) co_await rg::WaitWhile([this] { return currentlyCasting; });
        co_await rg::WaitSeconds(GetRuntime().GetRandom().Range(minTimeCastAfter, maxTimeCastAfter));
        if (dead) {
            StopCasting();
            co_return;
        }
        if (isFreezed) co_await rg::WaitWhile([this] { return isFreezed; });
        Cast();
    }
}

void BufferController::Cast() {
    currentlyCasting = true;
    ShowCastBar(true);
    if (animator) animator->Play("Cast");
    casting = StartRoutine(Casting());
}

rg::Routine BufferController::Casting() {
    // Game seconds, not scaled by the enemy time; a freeze holds the bar.
    float t = 0;
    while (t < castingTime) {
        if (dead) {
            StopCasting();
            co_return;
        }
        if (isFreezed) co_await rg::WaitWhile([this] { return isFreezed; });
        t += GetRuntime().GetClock().DeltaTime();
        SetCastProgress(castingTime > 0 ? t / castingTime : 1);
        co_await rg::EndOfFrame();
    }
    FinishCast();
}

void BufferController::FinishCast() {
    StopCasting();
    // In list order; enemies already buffed, dead or inactive ignore it.
    const std::vector<EnemyController*>& enemies = EnemiesToBuff();
    for (size_t i = 0; i < enemies.size(); ++i)
        enemies[i]->Buff(buffSeconds, multiplier, castEffect);
    startCasting = StartRoutine(CastLoop());
}

void BufferController::StopCasting() {
    StopIfRunning(casting);
    StopIfRunning(startCasting);
    ShowCastBar(false);
    currentlyCasting = false;
}

rg::Routine BufferController::Recast(float) {
    // The loop's own random pause applies, not the hit's.
    StopCasting();
    startCasting = StartRoutine(CastLoop());
    co_return;
}

void BufferController::Move() {
    if (currentlyCasting && !canMoveWhileCasting) return;
    EnemyController::Move();
}

} // namespace game
