/*
 * Starts a sound on a pooled object, which carries the clip, volume, loop flag and lifetime of
 * this one call.
 */
#include "game/weapons/weapon_sound.hpp"

#include "game/level/self_death.hpp"
#include "game/persistence/database.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

rg::SceneObject* PlayWeaponSound(rg::Runtime& runtime, const rg::AudioClip* clip, bool loop, float volume,
                                 float lifetime) {
    // Tested before anything is spawned, so a muted game takes no object from the pool. Callers
    // that keep the result, for example to stop a loop, must expect null.
    if (!clip || Database::MuteSound()) return nullptr;
    WeaponManager* manager = WeaponManager::Instance();
    if (!manager || !manager->singleShot) return nullptr;
    rg::SceneObject* sound = runtime.GetPool().Spawn(*manager->singleShot, {0, 0, 0});
    // Pooled sound objects mostly play the same clip again: no new name, no allocation.
    if (sound->Name() != clip->AssetPath()) sound->SetName(clip->AssetPath());
    if (auto* source = sound->GetComponent<rg::AudioSource>()) {
        source->SetClip(clip);
        source->SetVolume(volume);
        source->SetLoop(loop);
        if (auto* death = sound->GetComponent<SelfDeath>()) death->SetlifeTime(lifetime);
        source->Play();
    } else {
        runtime.Log().Error(sound->Name() + ": the weapon sound template needs an AudioSource.");
        // The lifetime is set even without an AudioSource, so that the silent object does not keep
        // the lifetime of an earlier use.
        if (auto* death = sound->GetComponent<SelfDeath>()) death->SetlifeTime(lifetime);
    }
    return sound;
}

} // namespace game
