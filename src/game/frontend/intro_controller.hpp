#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/component.hpp"
#include "runtime/enum_names.hpp"

namespace rg {
class AudioClip;
class AudioSource;
class Button;
class SceneObject;
class Text;
} // namespace rg

namespace game {

// The story intro that leads a new slot into the tutorial. Its operations are called by the
// intro's authored timeline (IntroTimeline), with the texts and clips the timeline holds.
class IntroController final : public rg::Component {
public:
    // --- authored ---
    rg::Text* speechBubble = nullptr;
    rg::Text* storyText = nullptr;
    rg::AudioSource* bgMusic = nullptr;
    rg::AudioSource* narratorVoice = nullptr;
    // Shown over the loading screen when the tutorial scene cannot be loaded; its button
    // "MenuButton" goes back to the menu.
    rg::SceneObject* unavailablePanel = nullptr;

    void SpeechBubble(const std::string& text);
    void StoryText(const std::string& text);
    void PlayMusic(const rg::AudioClip* clip);
    void Talk(const rg::AudioClip* clip);
    // Starts the tutorial (MenuManager::PlayTutorial).
    void ChangeLevel();

    void Start() override;

private:
    bool changed_ = false;
};

// What one step of the intro's timeline calls on the controller.
enum class IntroCall : int32_t { SpeechBubble = 0, StoryText = 1, PlayMusic = 2, Talk = 3, ChangeLevel = 4 };

struct IntroEvent {
    float time = 0; // game seconds from the intro's start
    IntroCall call = IntroCall::StoryText;
    std::string text;
    const rg::AudioClip* clip = nullptr;
};

// The intro's authored timeline: calls the controller's operations at their times, in
// order (the pictures move with the scene's animators). Skip() jumps to the end.
class IntroTimeline final : public rg::Component {
public:
    IntroController* controller = nullptr;
    std::vector<IntroEvent> events;
    rg::Button* skipButton = nullptr;
    float time = 0;

    void Start() override;
    void Update() override;
    // Runs what is left of the timeline's calls that change no text or sound: the change
    // of level.
    void Skip();

private:
    void Run(const IntroEvent& e);
    size_t next_ = 0;
};

} // namespace game

RG_ENUM_NAMES(game::IntroCall, {"SpeechBubble", game::IntroCall::SpeechBubble},
              {"StoryText", game::IntroCall::StoryText}, {"PlayMusic", game::IntroCall::PlayMusic},
              {"Talk", game::IntroCall::Talk}, {"ChangeLevel", game::IntroCall::ChangeLevel})
