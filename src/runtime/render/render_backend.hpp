#pragma once
#include <string>

#include <glm/glm.hpp>

#include "runtime/color.hpp"

namespace rg {

class DrawList;

// Where a frame's sorted drawing goes: a window or an off-screen surface. Having no
// backend at all is the null backend of fast headless runs: nothing is collected or drawn.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Clears to `clear` and draws the list over a target of `screenSize` pixels.
    virtual void Render(const DrawList& list, Color clear, glm::ivec2 screenSize) = 0;
    // Writes what the last Render drew as a PNG; false with the reason otherwise.
    virtual bool Capture(const std::string& pngPath, std::string& error) = 0;
    // Shows the frame (windows); nothing for off-screen targets.
    virtual void Present() {}
};

} // namespace rg
