/*
 * Plays the story intro from a list of timed events and leads on into the tutorial. IntroTimeline
 * adds up frame time and passes each event that comes due to Run, which turns it into a call on
 * IntroController, the holder of the texts, audio sources and fallback panel. ChangeLevel, reached
 * from an event or from the skip button, acts only once.
 */
#include "game/frontend/intro_controller.hpp"

#include "game/frontend/menu_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/store/ui_lookup.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/scene_index.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"

namespace game {

RG_REGISTER_TYPE(IntroController, "IntroController") {
    type.Field("speechBubble", &IntroController::speechBubble)
        .Field("storyText", &IntroController::storyText)
        .Field("bgMusic", &IntroController::bgMusic)
        .Field("narratorVoice", &IntroController::narratorVoice)
        .Field("unavailablePanel", &IntroController::unavailablePanel);
}

RG_REGISTER_TYPE(IntroEvent, "IntroEvent") {
    type.Field("time", &IntroEvent::time)
        .Field("call", &IntroEvent::call)
        .Field("text", &IntroEvent::text)
        .Field("clip", &IntroEvent::clip);
}

RG_REGISTER_TYPE(IntroTimeline, "IntroTimeline") {
    type.Required("controller", &IntroTimeline::controller)
        .Field("events", &IntroTimeline::events)
        .Field("skipButton", &IntroTimeline::skipButton)
        .State("time", &IntroTimeline::time);
}

namespace {
constexpr const char* kTutorialScene = "Level - Tutorial";
}

void IntroController::Start() {
    // Hidden at the start, so that it appears only when ChangeLevel finds no tutorial scene.
    if (unavailablePanel) unavailablePanel->SetActive(false);
}

void IntroController::SpeechBubble(const std::string& text) {
    if (speechBubble) speechBubble->SetText(text);
}

void IntroController::StoryText(const std::string& text) {
    if (storyText) storyText->SetText(text);
}

void IntroController::PlayMusic(const rg::AudioClip* clip) {
    // A missing clip leaves the current music as it is.
    if (!bgMusic || !clip) return;
    bgMusic->SetClip(clip);
    bgMusic->Play();
}

void IntroController::Talk(const rg::AudioClip* clip) {
    if (!narratorVoice || !clip) return;
    narratorVoice->SetClip(clip);
    narratorVoice->Play();
}

void IntroController::ChangeLevel() {
    if (changed_) return; // the timeline's end and the skip button both lead here
    // Set before the scene change is asked for, so a further call returns above.
    changed_ = true;
    MenuManager::PlayTutorial();
    // Until the tutorial is part of the game its load fails on the loading screen; the intro
    // then offers the way back to the menu above it.
    if (GetRuntime().GetSceneIndex().Resolve(kTutorialScene).empty()) {
        GetRuntime().Log().Error(std::string("IntroScene: the scene \"") + kTutorialScene +
                                 "\" is not in the game.");
        if (unavailablePanel) {
            unavailablePanel->SetActive(true);
            if (auto* back = ChildComponent<rg::Button>(unavailablePanel, "MenuButton")) {
                // Leaves the button with the one action added below, whatever was listening
                // before.
                back->onClick.RemoveAllListeners();
                back->onClick.AddListener(
                    [this] { SceneTransitionManager::ChangeScene(GetRuntime(), "Menu"); });
            }
        }
    }
}

// ---------------------------------------------------------------- the timeline

void IntroTimeline::Start() {
    if (skipButton) skipButton->onClick.AddListener([this] { Skip(); });
}

void IntroTimeline::Update() {
    time += GetRuntime().GetClock().DeltaTime();
    // The events must be sorted by time: the loop stops at the first one not yet due, and an
    // earlier time listed after it would have to wait. A long frame runs several events in order.
    // The small margin lets an event at 2.0 run when the summed frame times come to 1.9999995.
    while (next_ < events.size() && events[next_].time <= time + 1e-6f)
        Run(events[next_++]);
}

// Speech and story events use only the text, music and talk events only the clip, and ChangeLevel
// neither. Without a controller, events are used up with no effect.
void IntroTimeline::Run(const IntroEvent& e) {
    if (!controller) return;
    switch (e.call) {
    case IntroCall::SpeechBubble:
        controller->SpeechBubble(e.text);
        break;
    case IntroCall::StoryText:
        controller->StoryText(e.text);
        break;
    case IntroCall::PlayMusic:
        controller->PlayMusic(e.clip);
        break;
    case IntroCall::Talk:
        controller->Talk(e.clip);
        break;
    case IntroCall::ChangeLevel:
        controller->ChangeLevel();
        break;
    }
}

void IntroTimeline::Skip() {
    // Passes over the remaining events, so none of them starts a text or voice after the skip. A
    // ChangeLevel event among them is dropped too, hence the direct call below.
    next_ = events.size();
    if (controller) controller->ChangeLevel();
}

} // namespace game
