#include "game/enemies/buff_area.hpp"

#include <algorithm>

#include "game/enemies/enemy_controller.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(BuffArea, "BuffArea") {}

void BuffArea::OnCreate() {
    enemyLayer_ = GetRuntime().GetLayers().NameToLayer("Enemy");
    // A crowd fits without growing the list in play.
    enemies_.reserve(32);
}

EnemyController* BuffArea::EnemyOf(rg::Collider& other) const {
    if (enemyLayer_ < 0 || other.Object().Layer() != enemyLayer_) return nullptr;
    EnemyController* enemy = other.Object().GetComponentInParent<EnemyController>();
    if (!enemy || enemy == Object().GetComponentInParent<EnemyController>()) return nullptr;
    return enemy;
}

void BuffArea::OnTriggerEnter(rg::Collider& other) {
    if (EnemyController* enemy = EnemyOf(other)) enemies_.push_back(enemy);
}

void BuffArea::OnTriggerExit(rg::Collider& other) {
    EnemyController* enemy = EnemyOf(other);
    if (!enemy) return;
    auto it = std::find(enemies_.begin(), enemies_.end(), enemy);
    if (it != enemies_.end()) enemies_.erase(it);
}

} // namespace game
