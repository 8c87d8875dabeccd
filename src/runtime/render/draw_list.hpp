#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/color.hpp"

namespace rg {

// What a frame draws, collected from sprites, lines, particles and UI, then sorted and
// handed to a backend (window, off-screen PNG surface, or nothing). Positions are in
// screen pixels with the origin at the lower left (the same convention as touches).
struct DrawVertex {
    glm::vec2 position;
    Color color;
    glm::vec2 uv; // 0..1 over the whole image
};

struct DrawCommand {
    enum Kind : uint8_t { Triangles, Text };
    Kind kind = Triangles;
    // Draw order: by key, then by submission order. World sprites use
    // (sorting layer, sorting order); screen canvases come after the world.
    int64_t sortKey = 0;
    uint32_t sequence = 0;
    // Triangles: `count` vertices from `firstVertex` of the list's vertex array,
    // three per triangle; textured with `image` (a content path of a PNG) or plain when empty.
    std::string image;
    uint32_t firstVertex = 0, count = 0;
    // Text: one line drawn with its top left corner at `origin`.
    std::string font; // content path of a TTF; empty for the default font
    int pixelSize = 0;
    std::string text;
    glm::vec2 origin{0};
    Color color;
    // Optional clip rectangle (x, y, w, h in screen pixels); w < 0 means none.
    glm::vec4 clip{0, 0, -1, -1};
};

class DrawList {
public:
    void Clear() {
        vertices_.clear();
        count_ = 0;
    }
    // Adds a textured (or plain) quad given its four corners in order around the quad.
    void AddQuad(int64_t sortKey, const std::string& image, const glm::vec2 corners[4],
                 const glm::vec2 uvs[4], Color color, glm::vec4 clip = {0, 0, -1, -1});
    void AddTriangles(int64_t sortKey, const std::string& image, const DrawVertex* vertices, uint32_t count,
                      glm::vec4 clip = {0, 0, -1, -1});
    void AddText(int64_t sortKey, const std::string& font, int pixelSize, std::string_view text,
                 glm::vec2 topLeft, Color color, glm::vec4 clip = {0, 0, -1, -1});
    // Sort by key; commands with equal keys keep their submission order.
    void Sort();

    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    std::span<const DrawCommand> Commands() const { return {commands_.data(), count_}; }

    static int64_t WorldKey(int sortingLayer, int sortingOrder) {
        return (int64_t(sortingLayer) << 32) + int64_t(sortingOrder) + (int64_t(1) << 31);
    }
    // Screen canvases draw after every world layer, in canvas sort order.
    static int64_t ScreenKey(int canvasOrder) { return (int64_t(1) << 60) + (int64_t(canvasOrder) << 20); }

private:
    std::vector<DrawVertex> vertices_;
    // Commands are kept between frames and overwritten, so that their strings keep their
    // buffers and a steady frame allocates nothing; the first `count_` are this frame's.
    std::vector<DrawCommand> commands_;
    size_t count_ = 0;
    DrawCommand& NextCommand();
};

// What a draw source needs to place things on the screen.
struct ViewInfo {
    glm::ivec2 screenSize{1280, 720};
    glm::mat4 worldToScreen{1}; // world point -> screen pixel (origin lower left)
};

// Anything that adds to a frame's drawing besides the world's renderers (UI canvases).
// The renderer calls every registered source once per drawn frame, before sorting.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void CollectDraws(DrawList& list, const ViewInfo& view) = 0;
};

} // namespace rg
