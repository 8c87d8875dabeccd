/*
 * Plays sounds in two ways. PlaySound uses the one source found in Start, where a new clip
 * replaces the current one; the one-shot methods spawn a pooled object for each sound, so those
 * can overlap. Start registers the controller that Instance returns, so it has to run before other
 * code can reach it that way. Muting stops new sounds on both paths.
 */
#include "game/enemies/enemy_sound_controller.hpp"

#include "game/level/self_death.hpp"
#include "game/persistence/database.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(EnemySoundController, "EnemySoundController") {
    type.Field("oneShotSound", &EnemySoundController::oneShotSound);
}

void EnemySoundController::Start() {
    // One controller per level: a second one removes itself, the first keeps serving.
    if (Instance() && Instance() != this) {
        // Leaves before the registration and the source lookup, so the duplicate never replaces
        // the first controller.
        GetRuntime().Destroy(&Object());
        return;
    }
    GetRuntime().GetInstances().Set(this);
    source = Object().GetComponent<rg::AudioSource>();
    if (!source) GetRuntime().Log().Error(Object().Name() + ": EnemySoundController needs an AudioSource.");
}

void EnemySoundController::PlaySound(const rg::AudioClip* clip) {
    if (!clip || Database::MuteSound() || !source) return;
    // A hit sound is not restarted while it plays.
    if (source->IsPlaying() && source->Clip() == clip) return;
    source->SetClip(clip);
    source->Play();
}

void EnemySoundController::PlayOneShotSound(const rg::AudioClip* clip, glm::vec2 position, float length,
                                            bool loop) {
    GetOneShotSound(clip, position, length, loop);
}

rg::SceneObject* EnemySoundController::GetOneShotSound(const rg::AudioClip* clip, glm::vec2 position,
                                                       float length, bool loop) {
    // Callers that use the returned object must expect null: no clip, muted sound or no template.
    if (!clip || Database::MuteSound()) return nullptr;
    if (!oneShotSound) {
        GetRuntime().Log().Error(Object().Name() + ": EnemySoundController has no oneShotSound template.");
        return nullptr;
    }
    rg::SceneObject* sound = GetRuntime().GetPool().Spawn(*oneShotSound, {position.x, position.y, 0});
    if (auto* player = sound->GetComponent<rg::AudioSource>()) {
        player->SetClip(clip);
        player->Play();
        // Volume and loop are set for each sound, since a pooled object may carry the values of
        // its last use.
        player->SetVolume(1);
        player->SetLoop(loop);
    }
    // With length 0 a clip of 1.5 seconds gets a life time of 1.5, and so does a looping one; a
    // longer loop needs an explicit length.
    if (auto* death = sound->GetComponent<SelfDeath>())
        death->SetlifeTime(length == 0 ? clip->Length() : length);
    sound->SetName(clip->AssetPath());
    return sound;
}

} // namespace game
