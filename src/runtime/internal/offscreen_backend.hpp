#pragma once
#ifndef RIFTGUARD_PLATFORM_INTERNALS
#error "runtime/internal/ belongs to the runtime and its platform tests (target riftguard_platform)"
#endif
#include "runtime/internal/sdl_backend.hpp"

namespace rg {

// Draws into a 32-bit surface in memory with SDL's software renderer (headless
// screenshots, tests, benchmarks); the surface follows the screen size.
class OffscreenBackend final : public SdlBackend {
public:
    explicit OffscreenBackend(Runtime& runtime);
    ~OffscreenBackend() override;

    void Render(const DrawList& list, Color clear, glm::ivec2 screenSize) override;
    // The last frame; null before the first.
    const SDL_Surface* Surface() const { return surface_; }

private:
    void Resize(glm::ivec2 size);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
};

} // namespace rg
