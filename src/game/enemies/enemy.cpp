/*
 * Finds an enemy's parts, scales its stats and resets it for each new life. Initialize looks up
 * the animator, the colliders and the health bar, then multiplies health and damage by the
 * difficulty. SetEnemy builds on that: it fills the health from the scaled maximum, takes the
 * start values and switches the found colliders on. Initialize therefore has to run first, as
 * SetEnemy here does not call it.
 */
#include "game/enemies/enemy.hpp"

#include "game/persistence/database.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(Enemy, "Enemy") {
    type.Field("health", &Enemy::health)
        .Field("damage", &Enemy::damage)
        .Field("speed", &Enemy::speed)
        .Field("attackRate", &Enemy::attackRate)
        .Field("freezeEffect", &Enemy::freezeEffect)
        .State("dead", &Enemy::dead)
        .State("initialized", &Enemy::initialized)
        .State("difficultyApplied", &Enemy::difficultyApplied)
        .State("currentHealth", &Enemy::currentHealth)
        .RequireChild("HealthUI");
}

Enemy::~Enemy() = default;

void Enemy::Initialize() {
    if (initialized) return;
    animator = Object().GetComponent<SpriteAnimator>();
    if (!animator)
        GetRuntime().Log().Error(Object().Name() + ": an enemy needs a SpriteAnimator on its own object.");
    // Set-up can run again on the same object, so pointers from an earlier run are dropped first.
    colliders.clear();
    Object().GetComponentsInChildren<rg::Collider>(colliders, true);
    healthUI = Object().FindChild("HealthUI");
    rg::SceneObject* fill = healthUI ? healthUI->FindChild("Fill") : nullptr;
    healthFill = fill ? fill->GetComponent<rg::Image>() : nullptr;
    if (!healthFill)
        GetRuntime().Log().Error(Object().Name() + ": missing the health bar image \"HealthUI/Fill\".");
    // The difficulty is applied once per scene object; pooled enemies keep it.
    if (!difficultyApplied) {
        // Without a database the multiplier is 1 and still counts as applied. With health 40 and
        // multiplier 1.5 the maximum becomes 60.
        float m = Database::Instance() ? Database::Instance()->GetCurrentDifficulty().multiplier : 1.0f;
        damage *= m;
        health *= m;
        difficultyApplied = true;
    }
    initialized = true;
}

void Enemy::SetEnemy(Node* start) {
    dead = false;
    currentHealth = health;
    startNode = start;
    SetHealthFill(1);
    ShowHealthBar(false);
    // The start values are what a buff computes from and what its end restores, so they are taken
    // while the stats are unbuffed.
    startAttackrate = attackRate;
    startSpeed = speed;
    startSize = GetTransform().LocalScale();
    for (rg::Collider* c : colliders)
        c->SetEnabled(true);
}

AnimationRef Enemy::GetAnimation(EnemyAnimation which) const {
    return animator ? animator->GetAnimationByName(EnemyAnimationName(which)) : nullptr;
}

void Enemy::ShowHealthBar(bool show) {
    if (healthUI && healthUI->ActiveSelf() != show) healthUI->SetActive(show);
}

bool Enemy::HealthBarShown() const {
    return healthUI && healthUI->ActiveSelf();
}

void Enemy::SetHealthFill(float amount) {
    if (healthFill) healthFill->SetFillAmount(amount);
}

} // namespace game
