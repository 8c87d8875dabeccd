#pragma once
#include <vector>

#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class AudioSource;
class Button;
} // namespace rg

namespace game {

// The click of the menu's buttons: every authored button plays it, from the object's own
// audio source, unless the sound effects are switched off.
class UiSoundManager final : public rg::Component {
public:
    static UiSoundManager* Instance() { return rg::CurrentInstance<UiSoundManager>(); }

    std::vector<rg::Button*> allButtons; // authored
    rg::AudioSource* uiSoundPlayer = nullptr;

    void Start() override;
    void PlayButtonSound();
};

} // namespace game
