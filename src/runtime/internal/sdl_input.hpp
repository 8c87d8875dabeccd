#pragma once
#ifndef RIFTGUARD_PLATFORM_INTERNALS
#error "runtime/internal/ belongs to the runtime and its platform tests (target riftguard_platform)"
#endif
#include <cstdint>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

namespace rg {

class Input;

// What the window has to do about an event, beyond feeding the input.
enum class WindowAction { None, Quit, EnterBackground, Resized, ToggleFullscreen, Screenshot };

// Turns SDL events into the game's input: positions in screen pixels from the lower
// left, the left mouse button as finger 0 (done by Input), real touch fingers as ids from
// 1 up (the lowest free one), text only while a text field has focus.
class SdlInput {
public:
    // SDL's own touch-to-mouse and mouse-to-touch emulation is switched off, so that one
    // press is never counted twice. Call before SDL_Init.
    static void DisableEmulation();

    // `screen` is the drawing size in pixels, `windowSize` the window's size in the
    // coordinates of mouse events (they differ on high-density displays).
    WindowAction Handle(const SDL_Event& e, Input& input, glm::ivec2 screen, glm::ivec2 windowSize);
    // Starts or stops SDL's text input to match Input::TextInputActive.
    void SyncTextInput(const Input& input);
    int FingersDown() const { return int(fingers_.size()); }

private:
    int FingerId(SDL_FingerID finger, bool create);
    void Release(SDL_FingerID finger);

    struct Finger {
        SDL_FingerID sdl;
        int id;
    };
    std::vector<Finger> fingers_;
    bool textActive_ = false;
};

} // namespace rg
