#include "game/bullets/return_later.hpp"

#include "game/level/level_manager.hpp"
#include "game/level/self_death.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"

namespace game {

void ReturnToPoolLater(rg::SceneObject* object, float seconds) {
    if (!object) return;
    rg::Runtime* runtime = &object->GetRuntime();
    if (LevelManager* level = LevelManager::Instance()) {
        // Two pointers: small enough for the call to be held without a heap allocation.
        level->CallLater([runtime, object] { runtime->GetPool().Despawn(object); }, seconds);
    } else if (auto* death = object->GetComponent<SelfDeath>()) {
        death->SetlifeTime(seconds);
    }
}

} // namespace game
