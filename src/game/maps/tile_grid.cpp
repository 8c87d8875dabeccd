/*
 * Draws a tile layer as a grid of textured quads and registers the fields that describe it.
 * OnCreate checks the cells once and empties them if they do not fit; CollectDraws relies on that
 * check when it indexes cells and tiles, so their sizes must not change afterwards. Drawing first
 * projects the grid's corners to the screen, then each cell takes its four from that shared list.
 */
#include "game/maps/tile_grid.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/render/render_context.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/textured_quad.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(TileGrid, "TileGrid") {
    type.Field("tiles", &TileGrid::tiles)
        .Field("cells", &TileGrid::cells)
        .Field("columns", &TileGrid::columns)
        .Field("rows", &TileGrid::rows)
        .Field("tileSize", &TileGrid::tileSize)
        .Field("sortingLayer", &TileGrid::sortingLayer)
        .Field("sortingOrder", &TileGrid::sortingOrder);
}

void TileGrid::OnCreate() {
    // The signs are tested before the casts, since a negative count would turn into a huge size_t.
    // 3 columns and 2 rows need 6 cells.
    const bool sized = columns > 0 && rows > 0 && cells.size() == size_t(columns) * size_t(rows);
    bool inRange = true;
    for (int c : cells)
        inRange = inRange && c >= -1 && c < int(tiles.size());
    if (!sized || !inRange) {
        GetRuntime().Log().Error(Object().Name() + ": TileGrid needs " + std::to_string(columns) + " × " +
                                 std::to_string(rows) + " cells, each -1 or a tile index; it draws nothing.");
        cells.clear();
    }
}

void TileGrid::CollectDraws(rg::DrawList& list, const rg::RenderContext& context) {
    if (cells.empty()) return;
    const glm::mat4& m = GetTransform().LocalToWorld();
    // Puts the object's origin at the middle of the grid: 4 columns and 2 rows of size 1 start at
    // left -2, top 1, and have 5 × 3 corners.
    const float left = -0.5f * tileSize * float(columns), top = 0.5f * tileSize * float(rows);
    corners_.resize(size_t(columns + 1) * size_t(rows + 1));
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const glm::vec4 local(left + tileSize * float(c), top - tileSize * float(r), 0, 1);
            corners_[size_t(r) * size_t(columns + 1) + size_t(c)] = context.ToScreen(glm::vec3(m * local));
        }
    const int64_t key = context.SortKey(sortingLayer, sortingOrder);
    auto corner = [&](int c, int r) { return corners_[size_t(r) * size_t(columns + 1) + size_t(c)]; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int index = cells[size_t(r) * size_t(columns) + size_t(c)];
            if (index < 0 || !tiles[size_t(index)]) continue;
            const rg::Sprite& sprite = *tiles[size_t(index)];
            // Bottom left, bottom right, top right, top left of the picture.
            const glm::vec2 quad[4] = {corner(c, r + 1), corner(c + 1, r + 1), corner(c + 1, r),
                                       corner(c, r)};
            // The object may be rotated, so the bounds are taken over all four corners.
            const glm::vec2 lo = glm::min(glm::min(quad[0], quad[1]), glm::min(quad[2], quad[3]));
            const glm::vec2 hi = glm::max(glm::max(quad[0], quad[1]), glm::max(quad[2], quad[3]));
            if (!context.OnScreen(lo, hi)) continue;
            const glm::ivec2 image = context.renderer.ImageSize(sprite);
            // Keeps the divisions below from dividing by zero.
            if (image.x <= 0 || image.y <= 0) continue;
            const glm::vec2 img(image);
            const glm::vec4 rect(sprite.rect);
            rg::UvRect uv;
            // The image's v runs downwards, so the bottom edge is y plus height. A 64 × 64 rect at
            // (64, 0) of a 256 × 128 image gives (0.25, 0.5) and (0.5, 0).
            uv.bottomLeft = {rect.x / img.x, (rect.y + rect.w) / img.y};
            uv.topRight = {(rect.x + rect.z) / img.x, rect.y / img.y};
            rg::AddTexturedQuad(list, key, sprite.image, quad, uv, material, rg::Color::White());
        }
}

} // namespace game
