/*
 * Maps SDL key codes to the game's keys, by offset for letters, digits and function keys and one
 * by one for the rest.
 */
#include "runtime/internal/sdl_keys.hpp"

namespace rg {

Key KeyFromSdl(SDL_Keycode code) {
    // Key must list A to Z in unbroken order, as SDL does: SDLK_c is 2 past SDLK_a, giving Key::A
    // + 2. Digits and F1 to F12 rely on the same.
    if (code >= SDLK_a && code <= SDLK_z) return Key(uint16_t(Key::A) + uint16_t(code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(uint16_t(Key::Num0) + uint16_t(code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(uint16_t(Key::F1) + uint16_t(code - SDLK_F1));
    switch (code) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_TAB:
        return Key::Tab;
    default:
        return Key::None;
    }
}

} // namespace rg
