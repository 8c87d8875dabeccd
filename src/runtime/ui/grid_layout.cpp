/*
 * Derives a column count from the grid's own width or the fixed constraint, then hands each active
 * child that has a rectangle its cell. Layout drives this: an optional height fit first, then one
 * pass over the children. No result is kept between calls, so changed fields count from the next
 * Layout on.
 */
#include "runtime/ui/grid_layout.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/scene_object.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_lookup.hpp"

namespace rg {

RG_REGISTER_TYPE(RectOffset, "RectOffset") {
    type.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

RG_REGISTER_TYPE(GridLayout, "GridLayout") {
    type.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("padding", &GridLayout::padding)
        .Field("constraintCount", &GridLayout::constraintCount)
        .Field("fitHeight", &GridLayout::fitHeight);
}

// Has to skip the same children as Layout, or the fitted height would not match the rows placed.
int GridLayout::ActiveChildCount() const {
    int n = 0;
    for (const Transform* c : GetTransform().Children())
        if (c->Object().ActiveSelf() && FindComponent<RectTransform>(c->Object())) ++n;
    return n;
}

int GridLayout::Columns() const {
    if (constraintCount > 0) return constraintCount;
    const auto* rect = FindComponent<RectTransform>(Object());
    const float width = rect ? rect->Size().x : 0;
    // n cells have only n - 1 gaps, so one gap is added: width 320, padding 10 + 10, cell 90 and
    // spacing 15 give 315 / 105 = 3 columns.
    const float room = width - float(padding.left + padding.right) + spacing.x;
    const float step = cellSize.x + spacing.x;
    if (step <= 0 || std::isnan(room / step)) return 1;
    // The small term keeps a quotient such as 2.99999 from losing a column to rounding.
    return std::max(1, int(std::floor(room / step + 1e-4f)));
}

glm::vec2 GridLayout::ContentSize() const {
    const int n = ActiveChildCount();
    // Columns beyond the child count add no width. Rows round up: 7 children in 3 columns take 3
    // rows.
    const int columns = std::max(1, std::min(Columns(), std::max(n, 1)));
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    const auto span = [](int count, float cell, float gap) {
        return count == 0 ? 0.0f : float(count) * cell + float(count - 1) * gap;
    };
    return {float(padding.left + padding.right) + span(columns, cellSize.x, spacing.x),
            float(padding.top + padding.bottom) + span(rows, cellSize.y, spacing.y)};
}

bool GridLayout::Layout() {
    auto* own = FindComponent<RectTransform>(Object());
    if (!own) return false;
    bool changed = false;
    if (fitHeight) {
        const glm::vec2 before = own->sizeDelta;
        own->SetHeight(ContentSize().y);
        changed = own->sizeDelta != before;
    }
    const int columns = Columns();
    int index = 0;
    for (Transform* c : GetTransform().Children()) {
        if (!c->Object().ActiveSelf()) continue;
        auto* rect = FindComponent<RectTransform>(c->Object());
        if (!rect) continue;
        const int column = index % columns, row = index / columns;
        ++index;
        const glm::vec2 cellTopLeft{float(padding.left) + float(column) * (cellSize.x + spacing.x),
                                    float(padding.top) + float(row) * (cellSize.y + spacing.y)};
        // Cells count downwards while y points up, hence the minus. With 100 x 100 cells, no gaps
        // and a centred pivot, column 1, row 1 gives (150, -150).
        const glm::vec2 at{cellTopLeft.x + cellSize.x * rect->pivot.x,
                           -(cellTopLeft.y + cellSize.y * (1 - rect->pivot.y))};
        // Place stands left of the || so that it still runs once changed is true.
        changed = rect->Place({0, 1}, cellSize, at) || changed;
    }
    return changed;
}

} // namespace rg
