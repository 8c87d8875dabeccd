#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "runtime/color.hpp"
#include "runtime/subsystem.hpp"

struct _TTF_Font;
struct SDL_Surface;

namespace rg {

class Runtime;

// TrueType fonts by content path and pixel size, for measuring and drawing text.
// Measuring and drawing use the same font objects, so laid-out text fits what is drawn.
// An empty font path means the default font "fonts/DejaVuSans.ttf".
class FontLibrary final : public Subsystem {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    explicit FontLibrary(Runtime& runtime);
    ~FontLibrary() override;

    // Width and height in pixels of one line of UTF-8 text; {0, LineHeight} for "".
    glm::ivec2 Measure(const std::string& font, int pixelSize, std::string_view utf8);
    int LineHeight(const std::string& font, int pixelSize);
    int Ascent(const std::string& font, int pixelSize);
    // A new 32-bit RGBA surface with the text (the caller frees it); null for "" or no font.
    SDL_Surface* Render(const std::string& font, int pixelSize, const std::string& utf8, Color color);
    bool Available(const std::string& font);

private:
    _TTF_Font* Get(const std::string& font, int pixelSize);
    _TTF_Font* Remember(const std::string& name, int pixelSize, _TTF_Font* f);

    Runtime& runtime_;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::map<std::string, bool> reported_;
    bool initialised_ = false;
    // The font Get found last, under the name it was asked by (null: none yet).
    std::string lastName_;
    int lastSize_ = 0;
    _TTF_Font* lastFont_ = nullptr;
    std::string measured_; // the text being measured, ended by a NUL for SDL_ttf
};

} // namespace rg
