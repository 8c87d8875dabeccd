#pragma once
#ifndef RIFTGUARD_PLATFORM_INTERNALS
#error "runtime/internal/ belongs to the runtime and its platform tests (target riftguard_platform)"
#endif
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "runtime/render/render_backend.hpp"

namespace rg {

class Runtime;
class FontLibrary;

// Draws a frame with an SDL_Renderer: triangles through SDL_RenderGeometry with
// textures loaded from content PNGs (cached by path, with mirrored copies made when first
// drawn mirrored), text rasterised by the font library (cached by font, size, text and
// colour). The window and the off-screen surface both draw through this, so a screenshot
// shows what a player sees. With a software renderer, quads are written so that SDL copies
// the upright ones as rectangles (see DrawTriangles).
class SdlBackend : public RenderBackend {
public:
    // `renderer` is not owned; it must outlive the backend or be replaced with SetRenderer.
    // `smooth` scales textures linearly (windows); otherwise by nearest pixel, as SDL's
    // software triangles do, so that copied and triangle-drawn pieces of a picture match.
    SdlBackend(Runtime& runtime, SDL_Renderer* renderer, bool smooth);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Render(const DrawList& list, Color clear, glm::ivec2 screenSize) override;
    bool Capture(const std::string& pngPath, std::string& error) override;

    size_t CachedTextures() const { return textures_.size(); }

protected:
    // Drops every cached texture (they belong to the old renderer) and uses `renderer`.
    void SetRenderer(SDL_Renderer* renderer);
    SDL_Renderer* GetRenderer() const { return renderer_; }

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    // A picture and its mirrored copies: variant bit 0 mirrors left to right, bit 1 top to bottom.
    struct TextureSet {
        SDL_Texture* texture[4] = {};
        bool tried[4] = {};
    };
    SDL_Texture* Texture(const std::string& image, int variant);
    // A picture of DynamicImages (decoded video), uploaded again when its version changes.
    SDL_Texture* DynamicTexture(const std::string& image);
    const TextTexture* Text(const struct DrawCommand& cmd);
    void SetClip(const glm::vec4& clip, int screenHeight);
    void DrawTriangles(const struct DrawVertex* v, uint32_t count, const std::string& image, float height);
    void AddQuad(const struct ScreenQuad& quad, const std::string& image, SDL_Texture* plain);
    // Vertices from here on use `texture`; what was gathered for another is drawn first.
    void UseTexture(SDL_Texture* texture);
    void FlushGeometry();
    void DropTextures();
    void DropStaleText();

    Runtime& runtime_;
    FontLibrary& fonts_;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, TextureSet> textures_;
    std::unordered_map<std::string, TextTexture> text_;
    struct Streamed {
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0, 0};
        uint64_t version = 0;
    };
    std::unordered_map<std::string, Streamed> dynamic_;
    std::vector<SDL_Vertex> vertices_;
    SDL_Texture* batchTexture_ = nullptr; // the texture of vertices_
    std::string textKey_;
    uint64_t frame_ = 0;
    bool smooth_ = false;
    bool software_ = false; // SDL's software renderer, with its rectangle copies
};

} // namespace rg
