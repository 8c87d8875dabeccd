#pragma once
#include "runtime/component.hpp"

namespace rg {

// Clips the drawing and the ray casts of everything under it (itself included) to its
// rectangle on the screen, as the viewport of a scroll view needs.
class RectMask final : public Component {};

} // namespace rg
