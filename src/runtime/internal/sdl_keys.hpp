#pragma once
#ifndef RIFTGUARD_PLATFORM_INTERNALS
#error "runtime/internal/ belongs to the runtime and its platform tests (target riftguard_platform)"
#endif
#include <SDL.h>

#include "runtime/input.hpp"

namespace rg {

// The game's key for an SDL key code; Key::None for keys the game does not use.
Key KeyFromSdl(SDL_Keycode code);

} // namespace rg
