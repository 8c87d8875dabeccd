#pragma once
#include <vector>

#include "runtime/render/renderable.hpp"

namespace rg {
class Sprite;
}

namespace game {

// A level's ground: one tile layer of its map, drawn as a grid of sprites centred on the
// object. `cells` holds, row by row from the top, an index into `tiles` (-1: no tile). The
// corners of neighbouring cells are the same screen points, so the ground has no seams.
class TileGrid final : public rg::Renderable {
public:
    std::vector<const rg::Sprite*> tiles; // authored: the tiles the layer uses
    std::vector<int> cells;               // authored: columns × rows entries
    int columns = 0;
    int rows = 0;
    float tileSize = 1; // world units

    void OnCreate() override;
    void CollectDraws(rg::DrawList& list, const rg::RenderContext& context) override;

private:
    std::vector<glm::vec2> corners_; // screen points of the grid's corners, reused each frame
};

} // namespace game
