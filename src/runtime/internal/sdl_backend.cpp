#include "runtime/internal/sdl_backend.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL_image.h>

#include "runtime/render/draw_list.hpp"
#include "runtime/runtime.hpp"
#include "runtime/text/font_library.hpp"

namespace rg {
namespace {

Uint8 Channel(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Text textures not drawn for this many frames are freed.
constexpr uint64_t kTextKeepFrames = 120;

} // namespace

// The font library is made here, outside any frame: making a service while the frame
// walks the runtime's subsystems (drawing) would change the list being walked.
SdlBackend::SdlBackend(Runtime& runtime, SDL_Renderer* renderer, bool smooth)
    : runtime_(runtime), fonts_(runtime.Service<FontLibrary>()), renderer_(renderer), smooth_(smooth) {
    vertices_.reserve(4096);
}

SdlBackend::~SdlBackend() {
    DropTextures();
}

void SdlBackend::SetRenderer(SDL_Renderer* renderer) {
    DropTextures();
    renderer_ = renderer;
}

void SdlBackend::DropTextures() {
    for (auto& [path, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    for (auto& [key, t] : text_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    text_.clear();
}

SDL_Texture* SdlBackend::Texture(const std::string& image) {
    auto it = textures_.find(image);
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    std::string bytes;
    if (runtime_.GetAssets().ReadText(image, bytes)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        if (SDL_Surface* s = IMG_LoadPNG_RW(rw)) {
            texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        SDL_RWclose(rw);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    if (!texture) runtime_.Log().Error("Image '" + image + "' cannot be loaded: " + SDL_GetError());
    textures_.emplace(image, texture);
    return texture;
}

const SdlBackend::TextTexture* SdlBackend::Text(const DrawCommand& cmd) {
    const SDL_Color c = ToSdl(cmd.color);
    textKey_.clear();
    textKey_.append(cmd.font).append(1, '\n').append(std::to_string(cmd.pixelSize)).append(1, '\n');
    textKey_.append(reinterpret_cast<const char*>(&c), sizeof c).append(1, '\n').append(cmd.text);
    auto it = text_.find(textKey_);
    if (it == text_.end()) {
        TextTexture t;
        if (SDL_Surface* s = fonts_.Render(cmd.font, cmd.pixelSize, cmd.text, cmd.color)) {
            t.texture = SDL_CreateTextureFromSurface(renderer_, s);
            t.width = s->w;
            t.height = s->h;
            SDL_FreeSurface(s);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
        it = text_.emplace(textKey_, t).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlBackend::DropStaleText() {
    for (auto it = text_.begin(); it != text_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = text_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBackend::SetClip(const glm::vec4& clip, int screenHeight) {
    if (clip.z < 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Clip rectangles are given from the lower left; SDL counts from the top.
    SDL_Rect r{int(std::floor(clip.x)), int(std::floor(float(screenHeight) - clip.y - clip.w)),
               int(std::ceil(clip.z)), int(std::ceil(clip.w))};
    SDL_RenderSetClipRect(renderer_, &r);
}

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}
bool Near(glm::vec2 a, glm::vec2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}
bool Whole(float v) {
    return std::fabs(v - std::round(v)) < 1e-2f;
}

} // namespace

void SdlBackend::FlushGeometry(SDL_Texture* texture) {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

void SdlBackend::DrawTriangles(const DrawVertex* v, uint32_t count, SDL_Texture* texture, float height) {
    vertices_.clear();
    for (uint32_t i = 0; i < count; i += 6) {
        // Upright quads of one colour on whole pixels (still sprites, mirrored or not) are
        // copied as rectangles, which SDL draws much faster than triangles.
        if (count - i >= 6 && DrawAsRectangle(v + i, texture, height)) continue;
        for (uint32_t k = i; k < std::min(count, i + 6); ++k)
            vertices_.push_back(
                {{v[k].position.x, height - v[k].position.y}, ToSdl(v[k].color), {v[k].uv.x, v[k].uv.y}});
    }
    FlushGeometry(texture);
}

bool SdlBackend::DrawAsRectangle(const DrawVertex* q, SDL_Texture* texture, float height) {
    // DrawList::AddQuad writes corners 0 1 2, 0 2 3.
    const DrawVertex &c0 = q[0], &c1 = q[1], &c2 = q[2], &c3 = q[5];
    if (!Near(q[3].position, c0.position) || !Near(q[4].position, c2.position)) return false;
    if (!(c0.color == c1.color && c0.color == c2.color && c0.color == c3.color)) return false;
    if (!Near(c0.position.y, c1.position.y) || !Near(c2.position.y, c3.position.y) ||
        !Near(c0.position.x, c3.position.x) || !Near(c1.position.x, c2.position.x))
        return false;
    if (!Near(c0.uv.y, c1.uv.y) || !Near(c2.uv.y, c3.uv.y) || !Near(c0.uv.x, c3.uv.x) ||
        !Near(c1.uv.x, c2.uv.x))
        return false;
    const SDL_FRect dst{std::min(c0.position.x, c1.position.x),
                        height - std::max(c0.position.y, c3.position.y),
                        std::fabs(c1.position.x - c0.position.x), std::fabs(c3.position.y - c0.position.y)};
    if (dst.w <= 0 || dst.h <= 0) return true; // nothing to see
    // Copies land on whole pixels; a quad between pixels (moving, or one piece of a repeating
    // texture beside another) stays a pair of triangles so that neighbours meet exactly.
    if (!Whole(dst.x) || !Whole(dst.y) || !Whole(dst.w) || !Whole(dst.h)) return false;
    const SDL_Color color = ToSdl(c0.color);
    if (!texture) {
        FlushGeometry(nullptr);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(c0.uv.x, c1.uv.x) * float(tw), u1 = std::max(c0.uv.x, c1.uv.x) * float(tw);
    const float v0 = std::min(c0.uv.y, c3.uv.y) * float(th), v1 = std::max(c0.uv.y, c3.uv.y) * float(th);
    // Only whole-pixel source rectangles: partial pieces of a repeating texture stay exact as triangles.
    if (!Whole(u0) || !Whole(u1) || !Whole(v0) || !Whole(v1) || u1 - u0 < 0.5f || v1 - v0 < 0.5f)
        return false;
    FlushGeometry(texture);
    const SDL_Rect src{int(std::lround(u0)), int(std::lround(v0)), int(std::lround(u1 - u0)),
                       int(std::lround(v1 - v0))};
    int flip = SDL_FLIP_NONE;
    if ((c1.position.x > c0.position.x) != (c1.uv.x > c0.uv.x)) flip |= SDL_FLIP_HORIZONTAL;
    // Up on the screen is down in the texture when the picture stands the right way up.
    if ((c3.position.y > c0.position.y) != (c3.uv.y < c0.uv.y)) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlBackend::Render(const DrawList& list, Color clear, glm::ivec2 screenSize) {
    if (!renderer_) return;
    ++frame_;
    const SDL_Color bg = ToSdl(clear);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    const float height = float(screenSize.y);
    const auto& source = list.Vertices();
    for (const DrawCommand& cmd : list.Commands()) {
        SetClip(cmd.clip, screenSize.y);
        if (cmd.kind == DrawCommand::Triangles) {
            SDL_Texture* texture = cmd.image.empty() ? nullptr : Texture(cmd.image);
            if (!cmd.image.empty() && !texture) continue;
            DrawTriangles(&source[cmd.firstVertex], cmd.count, texture, height);
        } else if (const TextTexture* t = Text(cmd)) {
            SDL_Rect dst{int(std::lround(cmd.origin.x)), int(std::lround(height - cmd.origin.y)), t->width,
                         t->height};
            SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % 60 == 0) DropStaleText();
}

bool SdlBackend::Capture(const std::string& pngPath, std::string& error) {
    if (!renderer_) return error = "no renderer", false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return error = SDL_GetError(), false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return error = SDL_GetError(), false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        // Opaque: what is on the screen has no transparency.
        auto* px = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[y * s->pitch + x * 4 + 3] = 255;
        std::error_code ec;
        std::filesystem::path p(pngPath);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
    }
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
}

} // namespace rg
