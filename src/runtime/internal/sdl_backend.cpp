#include "runtime/internal/sdl_backend.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL_image.h>

#include "runtime/render/draw_list.hpp"
#include "runtime/render/dynamic_images.hpp"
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
// A quad within this many pixels of its texels' size is drawn one texel per pixel.
constexpr float kOneToOne = 0.01f;

} // namespace

// The font library is made here, outside any frame: making a service while the frame
// walks the runtime's subsystems (drawing) would change the list being walked.
SdlBackend::SdlBackend(Runtime& runtime, SDL_Renderer* renderer, bool smooth)
    : runtime_(runtime), fonts_(runtime.Service<FontLibrary>()), smooth_(smooth) {
    vertices_.reserve(4096);
    SetRenderer(renderer);
}

SdlBackend::~SdlBackend() {
    DropTextures();
}

void SdlBackend::SetRenderer(SDL_Renderer* renderer) {
    DropTextures();
    renderer_ = renderer;
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlBackend::DropTextures() {
    for (auto& [path, set] : textures_)
        for (SDL_Texture* t : set.texture)
            if (t) SDL_DestroyTexture(t);
    textures_.clear();
    for (auto& [key, t] : text_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    text_.clear();
    for (auto& [name, d] : dynamic_)
        if (d.texture) SDL_DestroyTexture(d.texture);
    dynamic_.clear();
}

SDL_Texture* SdlBackend::DynamicTexture(const std::string& image) {
    const DynamicImages* images = runtime_.FindService<DynamicImages>();
    const DynamicImages::Picture* picture = images ? images->Find(image) : nullptr;
    if (!picture || picture->size.x <= 0 || picture->size.y <= 0 ||
        picture->argb.size() < size_t(picture->size.x) * size_t(picture->size.y))
        return nullptr;
    Streamed& d = dynamic_[image];
    if (d.texture && d.size != picture->size) {
        SDL_DestroyTexture(d.texture);
        d.texture = nullptr;
    }
    if (!d.texture) {
        d.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      picture->size.x, picture->size.y);
        if (!d.texture) return nullptr;
        SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(d.texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        d.size = picture->size;
        d.version = picture->version - 1;
    }
    if (d.version != picture->version) {
        SDL_UpdateTexture(d.texture, nullptr, picture->argb.data(), picture->size.x * 4);
        d.version = picture->version;
    }
    return d.texture;
}

namespace {

// The picture mirrored left to right (bit 0 of `variant`) and / or top to bottom (bit 1),
// in place.
void Mirror(SDL_Surface& s, int variant) {
    const int bpp = s.format->BytesPerPixel;
    auto* px = static_cast<uint8_t*>(s.pixels);
    std::vector<uint8_t> row(size_t(s.pitch));
    if (variant & 1)
        for (int y = 0; y < s.h; ++y) {
            uint8_t* line = px + y * s.pitch;
            for (int a = 0, b = s.w - 1; a < b; ++a, --b)
                for (int k = 0; k < bpp; ++k)
                    std::swap(line[a * bpp + k], line[b * bpp + k]);
        }
    if (variant & 2)
        for (int a = 0, b = s.h - 1; a < b; ++a, --b) {
            std::copy_n(px + a * s.pitch, s.pitch, row.data());
            std::copy_n(px + b * s.pitch, s.pitch, px + a * s.pitch);
            std::copy_n(row.data(), s.pitch, px + b * s.pitch);
        }
}

} // namespace

SDL_Texture* SdlBackend::Texture(const std::string& image, int variant) {
    if (DynamicImages::IsDynamic(image)) return DynamicTexture(image);
    auto it = textures_.find(image);
    if (it == textures_.end()) it = textures_.emplace(image, TextureSet{}).first;
    TextureSet& set = it->second;
    if (set.tried[variant]) return set.texture[variant];
    set.tried[variant] = true;
    SDL_Texture* texture = nullptr;
    std::string bytes;
    if (runtime_.GetAssets().ReadText(image, bytes)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        // In the pixel format of the targets (the off-screen surface, windows), so that
        // SDL's software copies blend without converting every pixel.
        SDL_Surface* png = IMG_LoadPNG_RW(rw);
        SDL_Surface* s = png ? SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (png) SDL_FreeSurface(png);
        if (s) {
            if (variant != 0 && SDL_LockSurface(s) == 0) {
                Mirror(*s, variant);
                SDL_UnlockSurface(s);
            }
            texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        SDL_RWclose(rw);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    if (!texture && variant == 0)
        runtime_.Log().Error("Image '" + image + "' cannot be loaded: " + SDL_GetError());
    set.texture[variant] = texture;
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

// ---------------------------------------------------------------- quads on SDL's fast path

// A quad as DrawList writes it (corners 0 1 2, then 0 2 3), in SDL's screen coordinates
// (y down), with the facts that decide how SDL's software renderer draws it.
struct ScreenQuad {
    SDL_Vertex corner[4];
    bool screenRect = false;  // a rectangle of the screen (each corner on one of its corners)
    bool axisAligned = false; // and its texture laid straight along it
    bool oneColor = false;
    bool flipH = false, flipV = false; // the texture runs right to left / bottom to top
    int topLeft = 0;                   // the corner at the rectangle's top left
};

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}
bool Whole(float v) {
    return std::fabs(v - std::round(v)) < 1e-2f;
}

// The texture coordinate of texel edge `texel` (0..size): a quarter texel past it, so
// that SDL's truncation of coordinate x size lands on that texel, and the far edge exact.
float TexelEdge(float texel, int size) {
    const float k = std::round(texel);
    return k >= float(size) ? 1.0f : (k + 0.25f) / float(size);
}

bool IsQuad(const DrawVertex* v) {
    return v[3].position == v[0].position && v[3].uv == v[0].uv && v[3].color == v[0].color &&
           v[4].position == v[2].position && v[4].uv == v[2].uv && v[4].color == v[2].color;
}

ScreenQuad ToScreen(const DrawVertex* v, float height) {
    ScreenQuad q;
    const DrawVertex* c[4] = {&v[0], &v[1], &v[2], &v[5]};
    for (int i = 0; i < 4; ++i)
        q.corner[i] = {
            {c[i]->position.x, height - c[i]->position.y}, ToSdl(c[i]->color), {c[i]->uv.x, c[i]->uv.y}};
    q.oneColor = c[0]->color == c[1]->color && c[0]->color == c[2]->color && c[0]->color == c[3]->color;
    float minX = q.corner[0].position.x, maxX = minX, minY = q.corner[0].position.y, maxY = minY;
    for (const SDL_Vertex& k : q.corner) {
        minX = std::min(minX, k.position.x), maxX = std::max(maxX, k.position.x);
        minY = std::min(minY, k.position.y), maxY = std::max(maxY, k.position.y);
    }
    // Every corner on a corner of the bounding box, one on each; u follows x and v follows y.
    int seen = 0;
    float uAt[2] = {0, 0}, vAt[2] = {0, 0};
    bool haveU[2] = {false, false}, haveV[2] = {false, false};
    q.screenRect = maxX - minX > 0 && maxY - minY > 0;
    bool straight = true;
    for (int i = 0; i < 4 && q.screenRect; ++i) {
        const SDL_Vertex& k = q.corner[i];
        const bool left = Near(k.position.x, minX), right = Near(k.position.x, maxX);
        const bool top = Near(k.position.y, minY), bottom = Near(k.position.y, maxY);
        if (!(left || right) || !(top || bottom)) q.screenRect = false;
        const int xi = right ? 1 : 0, yi = bottom ? 1 : 0;
        seen |= 1 << (xi + 2 * yi);
        if (xi == 0 && yi == 0) q.topLeft = i;
        if (haveU[xi] && !Near(uAt[xi], k.tex_coord.x)) straight = false;
        if (haveV[yi] && !Near(vAt[yi], k.tex_coord.y)) straight = false;
        uAt[xi] = k.tex_coord.x, haveU[xi] = true;
        vAt[yi] = k.tex_coord.y, haveV[yi] = true;
    }
    q.screenRect = q.screenRect && seen == 15;
    q.axisAligned = q.screenRect && straight;
    q.flipH = uAt[0] > uAt[1];
    q.flipV = vAt[0] > vAt[1];
    return q;
}

} // namespace

// Each quad goes to SDL_RenderGeometry. SDL 2.26's software renderer copies a pair of
// triangles as a rectangle (many times faster per pixel than rasterising them) when they
// share the top-left to bottom-right diagonal, are axis-aligned and have one colour. It
// takes the texture's rectangle from those two corners alone: it flips with a slow copy
// that makes temporary surfaces when the texture runs backwards, and draws a texture
// turned a quarter upright (wrongly). So with a software renderer:
//   - a rectangle of one colour on whole texels is written around that diagonal, on whole
//     pixels (the pixels a rasteriser would fill), and a mirrored one from a mirrored copy
//     of its texture (made once), so that every still, moving or mirrored sprite and every
//     upright UI image is copied;
//   - everything else is written around the other diagonal and stays triangles: turned
//     sprites (a quarter turn too), gradients, and pieces of a repeating texture that
//     start between texels (a copy would start at the wrong texel).
// Other renderers draw the triangles as they are.
void SdlBackend::DrawTriangles(const DrawVertex* v, uint32_t count, const std::string& image, float height) {
    SDL_Texture* plain = image.empty() ? nullptr : Texture(image, 0);
    if (!image.empty() && !plain) return;
    batchTexture_ = plain;
    vertices_.clear();
    for (uint32_t i = 0; i < count;) {
        if (software_ && count - i >= 6 && IsQuad(v + i)) {
            AddQuad(ToScreen(v + i, height), image, plain);
            i += 6;
            continue;
        }
        UseTexture(plain);
        for (uint32_t end = std::min(count, i + 3); i < end; ++i)
            vertices_.push_back(
                {{v[i].position.x, height - v[i].position.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}});
    }
    FlushGeometry();
}

void SdlBackend::AddQuad(const ScreenQuad& q, const std::string& image, SDL_Texture* plain) {
    int tw = 1, th = 1;
    if (plain) SDL_QueryTexture(plain, nullptr, nullptr, &tw, &th);
    const SDL_Vertex& tl = q.corner[q.topLeft];
    const SDL_Vertex& br = q.corner[(q.topLeft + 2) % 4];
    // Texels of the rectangle's left, right, top and bottom edges, in the mirrored copy
    // when the texture runs backwards.
    float u0 = tl.tex_coord.x * float(tw), u1 = br.tex_coord.x * float(tw);
    float v0 = tl.tex_coord.y * float(th), v1 = br.tex_coord.y * float(th);
    if (q.flipH) u0 = float(tw) - u0, u1 = float(tw) - u1;
    if (q.flipV) v0 = float(th) - v0, v1 = float(th) - v1;
    const bool wholeTexels =
        !plain || (Whole(u0) && Whole(u1) && Whole(v0) && Whole(v1) && u1 - u0 >= 0.5f && v1 - v0 >= 0.5f);
    if (!q.axisAligned || !q.oneColor || !wholeTexels) {
        UseTexture(plain);
        // Around the diagonal that does not start at the top left: SDL keeps them triangles.
        // (It would take any rectangle of the screen around that diagonal for a copy, also
        // one whose texture is turned a quarter, and draw that picture upright.)
        const int a = q.screenRect && (q.topLeft % 2 == 0) ? 1 : 0;
        for (int k : {a, a + 1, a + 2, a, a + 2, a + 3})
            vertices_.push_back(q.corner[k % 4]);
        return;
    }
    SDL_Texture* texture = plain ? Texture(image, (q.flipH ? 1 : 0) | (q.flipV ? 2 : 0)) : nullptr;
    if (plain && !texture) texture = plain; // no mirrored copy: SDL flips it itself
    UseTexture(texture);
    // Whole pixels as SDL's triangles would have them: it cuts their corners to whole
    // pixels first, so the copy covers exactly the pixels the triangles would. A rectangle
    // drawn one texel per pixel keeps its size in texels: its float size is off by rounding
    // only (99.99999 pixels for 100 texels), and cutting both ends would now and then give a
    // copy a pixel short, which SDL stretches (slower, and each switch of a texture between
    // stretched and plain copies remaps it, with a heap allocation).
    const auto edge = [](float v) { return std::trunc(v); };
    const auto span = [&](float from, float to, float texelSpan, float cut) {
        const float texels = std::round(texelSpan);
        return plain && std::fabs((to - from) - texels) < kOneToOne ? texels : cut;
    };
    const float x0 = edge(tl.position.x), y0 = edge(tl.position.y);
    const float x1 = x0 + span(tl.position.x, br.position.x, u1 - u0, edge(br.position.x) - x0);
    const float y1 = y0 + span(tl.position.y, br.position.y, v1 - v0, edge(br.position.y) - y0);
    if (x1 <= x0 || y1 <= y0) return; // covers no pixel centre
    const float s0 = TexelEdge(u0, tw), s1 = TexelEdge(u1, tw), t0 = TexelEdge(v0, th),
                t1 = TexelEdge(v1, th);
    const SDL_Color c = tl.color;
    const SDL_Vertex TL{{x0, y0}, c, {s0, t0}}, TR{{x1, y0}, c, {s1, t0}}, BR{{x1, y1}, c, {s1, t1}},
        BL{{x0, y1}, c, {s0, t1}};
    for (const SDL_Vertex& k : {TL, TR, BR, TL, BR, BL})
        vertices_.push_back(k);
}

void SdlBackend::UseTexture(SDL_Texture* texture) {
    if (texture == batchTexture_) return;
    FlushGeometry();
    batchTexture_ = texture;
}

void SdlBackend::FlushGeometry() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), nullptr, 0);
    vertices_.clear();
    // SDL's rectangle copies leave their colour on the texture; triangles ignore it, but
    // the next frame's copies set their own, so nothing to undo.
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
            DrawTriangles(&source[cmd.firstVertex], cmd.count, cmd.image, height);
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
