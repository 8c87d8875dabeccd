/*
 * Gives the authored buttons one shared click: Start hooks PlayButtonSound to each non-null button
 * and finds the audio source on its own object, which each click then restarts unless sound is
 * muted.
 */
#include "game/frontend/ui_sound_manager.hpp"

#include "game/persistence/database.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/ui/button.hpp"

namespace game {

RG_REGISTER_TYPE(UiSoundManager, "UiSoundManager") {
    type.Field("allButtons", &UiSoundManager::allButtons);
}

void UiSoundManager::Start() {
    GetRuntime().GetInstances().Set(this);
    for (rg::Button* button : allButtons)
        if (button) button->onClick.AddListener([this] { PlayButtonSound(); });
    uiSoundPlayer = Object().GetComponent<rg::AudioSource>();
    if (!uiSoundPlayer) GetRuntime().Log().Error(Object().Name() + ": UiSoundManager needs an AudioSource.");
}

void UiSoundManager::PlayButtonSound() {
    if (Database::MuteSound() || !uiSoundPlayer) return;
    // Stopping first makes a quick second click start from the beginning.
    uiSoundPlayer->Stop();
    uiSoundPlayer->Play();
}

} // namespace game
