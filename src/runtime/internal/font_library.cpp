/*
 * Opens fonts through SDL_ttf, once for each pair of font name and pixel size, and measures or
 * draws text with them. Get is the way in for the other queries: it tries the last font asked for,
 * then the fonts_ map, and opens the file after both fail. A font that cannot be had comes back
 * null, which the callers turn into zero sizes or a null surface.
 */
#include "runtime/text/font_library.hpp"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/runtime.hpp"

namespace rg {

FontLibrary::FontLibrary(Runtime& runtime) : runtime_(runtime) {
    if (TTF_WasInit() || TTF_Init() == 0)
        initialised_ = true;
    else
        runtime_.Log().Error(std::string("Fonts unavailable: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    // TTF_Quit is left to process exit: other runtimes of the same process may still use it.
}

_TTF_Font* FontLibrary::Get(const std::string& fontIn, int pixelSize) {
    if (!initialised_ || pixelSize <= 0) return nullptr;
    // Texts measure piece after piece in one font: the last one found is asked for again
    // without building a key (which would allocate for any path longer than a few letters).
    if (lastFont_ && pixelSize == lastSize_ && fontIn == lastName_) return lastFont_;
    // Remember gets fontIn, not the replaced name, so that a repeated request with an empty name
    // matches the shortcut above.
    const std::string font = fontIn.empty() ? kDefaultFont : fontIn;
    auto key = std::make_pair(font, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return Remember(fontIn, pixelSize, it->second);
    TTF_Font* f = nullptr;
    if (auto path = runtime_.GetAssets().Resolve(font)) f = TTF_OpenFont(path->c_str(), pixelSize);
    // reported_ goes by font alone: a missing font asked for in ten sizes logs one error.
    if (!f && !reported_[font]) {
        reported_[font] = true;
        runtime_.Log().Error("Font '" + font + "' cannot be opened");
    }
    // A null is stored as well, so a failed open is not tried again for this size.
    fonts_[key] = f;
    return Remember(fontIn, pixelSize, f);
}

_TTF_Font* FontLibrary::Remember(const std::string& name, int pixelSize, _TTF_Font* f) {
    lastName_ = name;
    lastSize_ = pixelSize;
    lastFont_ = f;
    return f;
}

bool FontLibrary::Available(const std::string& font) {
    return Get(font, 16) != nullptr;
}

glm::ivec2 FontLibrary::Measure(const std::string& font, int pixelSize, std::string_view utf8) {
    TTF_Font* f = Get(font, pixelSize);
    if (!f) return {0, 0};
    if (utf8.empty()) return {0, TTF_FontHeight(f)};
    measured_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, measured_.c_str(), &w, &h) != 0) return {0, TTF_FontHeight(f)};
    return {w, h};
}

int FontLibrary::LineHeight(const std::string& font, int pixelSize) {
    TTF_Font* f = Get(font, pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

int FontLibrary::Ascent(const std::string& font, int pixelSize) {
    TTF_Font* f = Get(font, pixelSize);
    return f ? TTF_FontAscent(f) : 0;
}

SDL_Surface* FontLibrary::Render(const std::string& font, int pixelSize, const std::string& utf8, Color c) {
    TTF_Font* f = Get(font, pixelSize);
    if (!f || utf8.empty()) return nullptr;
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_Color color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), color);
    if (!s) return nullptr;
    // The caller owns the converted surface and must free it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

} // namespace rg
