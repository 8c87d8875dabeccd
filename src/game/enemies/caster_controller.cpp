#include "game/enemies/caster_controller.hpp"

#include "game/enemies/enemy_sound_controller.hpp"
#include "game/persistence/database.hpp"
#include "game/player/player.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(CasterController, "CasterController") {
    type.Base<EnemyController>()
        .Field("castEffect", &CasterController::castEffect)
        .Field("timeCastAfterHit", &CasterController::timeCastAfterHit)
        .Field("castAfterHit", &CasterController::castAfterHit)
        .State("currentlyCasting", &CasterController::currentlyCasting)
        .RequireChild("CastUI");
}

CasterController::~CasterController() = default;

void CasterController::Initialize() {
    if (initialized) return;
    castUI = Object().FindChild("CastUI");
    rg::SceneObject* fill = castUI ? castUI->FindChild("Fill") : nullptr;
    castFill = fill ? fill->GetComponent<rg::Image>() : nullptr;
    if (!castFill)
        GetRuntime().Log().Error(Object().Name() + ": a caster needs the cast bar image \"CastUI/Fill\".");
    ShowCastBar(false);
    currentlyCasting = false;
    EnemyController::Initialize();
}

void CasterController::SetEnemy(Node* start) {
    EnemyController::SetEnemy(start);
    ShowCastBar(false);
    currentlyCasting = false;
}

void CasterController::Damage(float amount, BulletEffect effect, float effectTime) {
    if (dead) return;
    currentHealth -= amount;
    if (Player* player = Player::OriginalInstance()) player->SetLastHitEnemy(this);
    if (Database::Instance())
        if (Slot* slot = Database::Instance()->CurrentSlot()) slot->DamageDone += amount;
    if (EnemySoundController* sounds = EnemySoundController::Instance()) sounds->PlaySound(hitSound);
    if (effect != currentEffect) {
        currentEffect = effect;
        if (effect != BulletEffect::None && (!IsFreezing(effect) || Freeze(true)))
            StartRoutine(UnApplyingEffect(effect, effectTime));
    }
    if (currentHealth <= 0) {
        Die();
        return;
    }
    if (amount > 0 && !HealthBarShown()) ShowHealthBar(true);
    SetHealthFill(health != 0 ? currentHealth / health : 0);
    const bool flinch = amount > 0 && animator && !IsPlaying(EnemyAnimation::Hit);
    if (!currentlyCasting) {
        if (flinch) animator->Play(GetAnimation(EnemyAnimation::Hit), GetAnimation(EnemyAnimation::Idle));
        return;
    }
    if (castAfterHit) return; // the cast goes on
    if (flinch)
        animator->Play(GetAnimation(EnemyAnimation::Hit), GetAnimation(EnemyAnimation::Idle));
    else
        PlayAnimation(EnemyAnimation::Idle);
    // Recast clears currentlyCasting at once, so further hits during its pause only flinch.
    recast = StartRoutine(Recast(timeCastAfterHit));
}

void CasterController::Die() {
    StopCasting();
    EnemyController::Die();
}

void CasterController::OnDisable() {
    if (!currentlyCasting) return;
    currentlyCasting = false;
    ShowCastBar(false);
}

void CasterController::ShowCastBar(bool show) {
    if (castUI && castUI->ActiveSelf() != show) castUI->SetActive(show);
}

void CasterController::SetCastProgress(float amount) {
    if (castFill) castFill->SetFillAmount(amount);
}

void CasterController::StopIfRunning(rg::RoutineHandle& handle) {
    if (handle && IsRunning(handle)) StopRoutine(handle);
    handle = {};
}

} // namespace game
