/*
 * Renders frames into a memory surface of the screen's size instead of a window. Render compares
 * the two sizes first and calls Resize on a mismatch or before the first frame, then leaves the
 * drawing to SdlBackend.
 */
#include "runtime/internal/offscreen_backend.hpp"

#include "runtime/render/offscreen.hpp"

#include "runtime/runtime.hpp"

namespace rg {

OffscreenBackend::OffscreenBackend(Runtime& runtime) : SdlBackend(runtime, nullptr, false) {}

OffscreenBackend::~OffscreenBackend() {
    SetRenderer(nullptr);
    if (software_) SDL_DestroyRenderer(software_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::Resize(glm::ivec2 size) {
    // The base class lets go of the renderer before it is destroyed, and the renderer goes before
    // the surface it draws into.
    SetRenderer(nullptr);
    if (software_) SDL_DestroyRenderer(software_);
    if (surface_) SDL_FreeSurface(surface_);
    software_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) software_ = SDL_CreateSoftwareRenderer(surface_);
    if (software_) SDL_SetRenderDrawBlendMode(software_, SDL_BLENDMODE_BLEND);
    SetRenderer(software_);
}

void OffscreenBackend::Render(const DrawList& list, Color clear, glm::ivec2 screenSize) {
    if (!surface_ || surface_->w != screenSize.x || surface_->h != screenSize.y) Resize(screenSize);
    SdlBackend::Render(list, clear, screenSize);
}

std::unique_ptr<RenderBackend> MakeOffscreenBackend(Runtime& runtime) {
    return std::make_unique<OffscreenBackend>(runtime);
}

} // namespace rg
