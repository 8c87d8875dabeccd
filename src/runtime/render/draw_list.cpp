#include "runtime/render/draw_list.hpp"

#include <algorithm>

namespace rg {

void DrawList::AddQuad(int64_t key, const std::string& image, const glm::vec2 c[4], const glm::vec2 uv[4],
                       Color color, glm::vec4 clip) {
    DrawVertex v[6] = {{c[0], color, uv[0]}, {c[1], color, uv[1]}, {c[2], color, uv[2]},
                       {c[0], color, uv[0]}, {c[2], color, uv[2]}, {c[3], color, uv[3]}};
    AddTriangles(key, image, v, 6, clip);
}

void DrawList::AddTriangles(int64_t key, const std::string& image, const DrawVertex* v, uint32_t count,
                            glm::vec4 clip) {
    // Merge with the previous command when nothing about the batch changes.
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.kind == DrawCommand::Triangles && last.sortKey == key && last.image == image &&
            last.clip == clip && last.firstVertex + last.count == vertices_.size()) {
            vertices_.insert(vertices_.end(), v, v + count);
            last.count += count;
            return;
        }
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Triangles;
    cmd.sortKey = key;
    cmd.sequence = uint32_t(commands_.size());
    cmd.image = image;
    cmd.firstVertex = uint32_t(vertices_.size());
    cmd.count = count;
    cmd.clip = clip;
    vertices_.insert(vertices_.end(), v, v + count);
    commands_.push_back(std::move(cmd));
}

void DrawList::AddText(int64_t key, const std::string& font, int pixelSize, const std::string& text,
                       glm::vec2 topLeft, Color color, glm::vec4 clip) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Text;
    cmd.sortKey = key;
    cmd.sequence = uint32_t(commands_.size());
    cmd.font = font;
    cmd.pixelSize = pixelSize;
    cmd.text = text;
    cmd.origin = topLeft;
    cmd.color = color;
    cmd.clip = clip;
    commands_.push_back(std::move(cmd));
}

void DrawList::Sort() {
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.sortKey < b.sortKey; });
}

} // namespace rg
