/*
 * Collects a frame's triangles and text lines as commands over one shared vertex array. Each Add
 * call extends the last command or takes a slot from NextCommand, and Sort puts the commands in
 * drawing order once all have been added. Sorting moves commands only; their vertex ranges stay
 * valid.
 */
#include "runtime/render/draw_list.hpp"

#include <algorithm>

namespace rg {

void DrawList::AddQuad(int64_t key, const std::string& image, const glm::vec2 c[4], const glm::vec2 uv[4],
                       Color color, glm::vec4 clip) {
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2.
    DrawVertex v[6] = {{c[0], color, uv[0]}, {c[1], color, uv[1]}, {c[2], color, uv[2]},
                       {c[0], color, uv[0]}, {c[2], color, uv[2]}, {c[3], color, uv[3]}};
    AddTriangles(key, image, v, 6, clip);
}

void DrawList::AddTriangles(int64_t key, const std::string& image, const DrawVertex* v, uint32_t count,
                            glm::vec4 clip) {
    // Merge with the previous command when nothing about the batch changes.
    if (count_ > 0) {
        // Only the latest command can grow, because a command's vertices must form one unbroken
        // range.
        DrawCommand& last = commands_[count_ - 1];
        if (last.kind == DrawCommand::Triangles && last.sortKey == key && last.image == image &&
            last.clip == clip && last.firstVertex + last.count == vertices_.size()) {
            vertices_.insert(vertices_.end(), v, v + count);
            last.count += count;
            return;
        }
    }
    DrawCommand& cmd = NextCommand();
    cmd.kind = DrawCommand::Triangles;
    cmd.sortKey = key;
    cmd.image = image;
    cmd.firstVertex = uint32_t(vertices_.size());
    cmd.count = count;
    cmd.clip = clip;
    vertices_.insert(vertices_.end(), v, v + count);
}

// Reused slots keep their old kind, sortKey and clip, so the caller must set these. The reference
// holds only until the next call, which may reallocate commands_.
DrawCommand& DrawList::NextCommand() {
    if (count_ == commands_.size()) commands_.emplace_back();
    DrawCommand& cmd = commands_[count_];
    cmd.sequence = uint32_t(count_++);
    cmd.image.clear();
    cmd.font.clear();
    cmd.text.clear();
    cmd.firstVertex = cmd.count = 0;
    cmd.pixelSize = 0;
    cmd.origin = {0, 0};
    cmd.color = Color();
    return cmd;
}

void DrawList::AddText(int64_t key, const std::string& font, int pixelSize, std::string_view text,
                       glm::vec2 topLeft, Color color, glm::vec4 clip) {
    DrawCommand& cmd = NextCommand();
    cmd.kind = DrawCommand::Text;
    cmd.sortKey = key;
    cmd.font = font;
    cmd.pixelSize = pixelSize;
    cmd.text.assign(text);
    cmd.origin = topLeft;
    cmd.color = color;
    cmd.clip = clip;
}

// Slots past count_ hold commands of earlier frames and are left out.
void DrawList::Sort() {
    // std::sort needs no buffer (stable_sort would allocate one each frame); the
    // sequence number keeps equal keys in submission order.
    std::sort(commands_.begin(), commands_.begin() + long(count_),
              [](const DrawCommand& a, const DrawCommand& b) {
                  return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.sequence < b.sequence;
              });
}

} // namespace rg
