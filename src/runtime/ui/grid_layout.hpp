#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace rg {

// Space kept free inside a layout's rectangle, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Lays its active children out in cells of `cellSize`, row by row from the upper left in
// sibling order, `spacing` apart, inside `padding`. With `constraintCount` above 0 that
// many columns are used; otherwise as many as fit the width (at least one). Each child is
// anchored to the upper left and sized to the cell. With `fitHeight` the grid's own height
// is set to its content's height.
class GridLayout final : public Component {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    RectOffset padding;
    int constraintCount = 0;
    bool fitHeight = false;

    glm::vec2 CellSize() const { return cellSize; }
    void SetCellSize(glm::vec2 s) { cellSize = s; }
    glm::vec2 Spacing() const { return spacing; }
    void SetSpacing(glm::vec2 s) { spacing = s; }

    int Columns() const;
    // Width and height the children need, padding included.
    glm::vec2 ContentSize() const;
    // Places the children now (done by every layout pass and after each frame's updates);
    // true when a child or the grid's own height changed.
    bool Layout();
    void LateUpdate() override { Layout(); }

private:
    int ActiveChildCount() const;
};

} // namespace rg
