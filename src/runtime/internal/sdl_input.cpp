/*
 * Translates one SDL event at a time into calls on Input, and returns what is left for the window
 * to do. Mouse and touch positions are both turned into drawing pixels with y up. The list of held
 * fingers lives from finger down to finger up and gives each SDL finger a small stable id.
 * SyncTextInput works apart from the events and follows the state of Input.
 */
#include "runtime/internal/sdl_input.hpp"

#include <algorithm>

#include "runtime/input.hpp"
#include "runtime/internal/sdl_keys.hpp"

namespace rg {

void SdlInput::DisableEmulation() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

int SdlInput::FingerId(SDL_FingerID finger, bool create) {
    for (const Finger& f : fingers_)
        if (f.sdl == finger) return f.id;
    if (!create) return -1;
    // Counts up past ids in use: with 1 and 3 held, a new finger gets 2.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({finger, id});
    return id;
}

void SdlInput::Release(SDL_FingerID finger) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [finger](const Finger& f) { return f.sdl == finger; }),
                   fingers_.end());
}

WindowAction SdlInput::Handle(const SDL_Event& e, Input& input, glm::ivec2 screen, glm::ivec2 windowSize) {
    // The window size is raised to at least 1 to avoid dividing by zero. A 1600x1200 drawing in an
    // 800x600 window has scale 2, so mouse y 150 becomes 1200 - 300 = 900.
    const glm::vec2 scale = glm::vec2(screen) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    auto mouse = [&](int x, int y) {
        return glm::vec2(float(x) * scale.x, float(screen.y) - float(y) * scale.y);
    };
    // SDL gives touch positions as fractions of the window, so the window size plays no part.
    auto touch = [&](float x, float y) {
        return glm::vec2(x * float(screen.x), (1.0f - y) * float(screen.y));
    };
    switch (e.type) {
    case SDL_QUIT:
        return WindowAction::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
        return WindowAction::EnterBackground;
    case SDL_WINDOWEVENT:
        return e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ? WindowAction::Resized : WindowAction::None;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(mouse(e.motion.x, e.motion.y));
        return WindowAction::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return WindowAction::None;
        int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                     : e.button.button == SDL_BUTTON_RIGHT  ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
        // Moves first, so that the press or release happens at the event's own position.
        input.PointerMove(mouse(e.button.x, e.button.y));
        if (button >= 0) input.PointerButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        return WindowAction::None;
    }
    case SDL_MOUSEWHEEL:
        input.WheelEvent(float(e.wheel.y));
        return WindowAction::None;
    case SDL_FINGERDOWN:
        input.FingerDown(FingerId(e.tfinger.fingerId, true), touch(e.tfinger.x, e.tfinger.y));
        return WindowAction::None;
    case SDL_FINGERMOTION:
        // A finger with no recorded press yields -1 and is ignored.
        if (int id = FingerId(e.tfinger.fingerId, false); id > 0)
            input.FingerMove(id, touch(e.tfinger.x, e.tfinger.y));
        return WindowAction::None;
    case SDL_FINGERUP:
        if (int id = FingerId(e.tfinger.fingerId, false); id > 0)
            input.FingerUp(id, touch(e.tfinger.x, e.tfinger.y));
        // Must follow the lookup above: releasing first would lose the id, and Input would never
        // hear of the lift.
        Release(e.tfinger.fingerId);
        return WindowAction::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Held keys repeat; dropping repeats keeps F11 from toggling over and over.
        if (e.key.repeat) return WindowAction::None;
        const Key key = KeyFromSdl(e.key.keysym.sym);
        input.KeyEvent(key, e.type == SDL_KEYDOWN);
        if (e.type == SDL_KEYDOWN && key == Key::F11) return WindowAction::ToggleFullscreen;
        if (e.type == SDL_KEYDOWN && key == Key::F12) return WindowAction::Screenshot;
        return WindowAction::None;
    }
    case SDL_TEXTINPUT:
        if (input.TextInputActive()) input.TextEvent(e.text.text);
        return WindowAction::None;
    default:
        return WindowAction::None;
    }
}

void SdlInput::SyncTextInput(const Input& input) {
    if (input.TextInputActive() == textActive_) return;
    textActive_ = input.TextInputActive();
    if (textActive_)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace rg
