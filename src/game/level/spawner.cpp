/*
 * Runs a configured wave through the level controller's SpawnWave, as a routine owned by this
 * component so that StopSpawning can cancel it.
 */
#include "game/level/spawner.hpp"

#include "game/level/level_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(Spawner, "Spawner") {
    type.Field("wave", &Spawner::wave).Field("canStartSpawn", &Spawner::canStartSpawn);
}

void Spawner::StartSpawn() {
    if (!canStartSpawn) return;
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        GetRuntime().Log().Error(Object().Name() + ": a spawner needs a level controller in the scene");
        return;
    }
    StartRoutine(level->SpawnWave(wave, true));
}

void Spawner::StopSpawning() {
    // With the flag cleared, a later StartSpawn returns at once.
    canStartSpawn = false;
    StopAllRoutines();
}

} // namespace game
