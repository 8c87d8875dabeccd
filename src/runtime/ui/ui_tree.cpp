#include "runtime/ui/ui_tree.hpp"

#include <algorithm>

#include "runtime/scene_object.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/canvas_group.hpp"
#include "runtime/ui/grid_layout.hpp"
#include "runtime/ui/rect_mask.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/scroll_rect.hpp"
#include "runtime/ui/slider.hpp"
#include "runtime/ui/ui_lookup.hpp"

namespace rg {
namespace {

struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    int clipFrom = -1;
};

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    if (a.z < 0) return b;
    if (b.z < 0) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

glm::vec4 Bounds(const glm::vec2 c[4]) {
    glm::vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The UI components of one object, sorted out in one look at each component.
struct Found {
    RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const RectMask* mask = nullptr;
    GridLayout* grid = nullptr;
    ScrollRect* scroll = nullptr;
    Slider* slider = nullptr;
};

// Files `c` under the first of the six kinds it is; false when it is none of them.
template <class T, class Slot>
bool Take(const TypeInfo* kind, const TypeInfo* type, Component* c, Slot*& slot) {
    if (kind != type) return false;
    if (!slot) slot = static_cast<T*>(c);
    return true;
}

void SortUnregistered(Component* c, Found& f) {
    if (IsComponentOf<RectTransform>(*c)) {
        if (!f.rect) f.rect = static_cast<RectTransform*>(c);
    } else if (IsComponentOf<CanvasGroup>(*c)) {
        if (!f.group) f.group = static_cast<const CanvasGroup*>(c);
    } else if (IsComponentOf<RectMask>(*c)) {
        if (!f.mask) f.mask = static_cast<const RectMask*>(c);
    } else if (IsComponentOf<GridLayout>(*c)) {
        if (!f.grid) f.grid = static_cast<GridLayout*>(c);
    } else if (IsComponentOf<ScrollRect>(*c)) {
        if (!f.scroll) f.scroll = static_cast<ScrollRect*>(c);
    } else if (IsComponentOf<Slider>(*c)) {
        if (!f.slider) f.slider = static_cast<Slider*>(c);
    }
}

// The registered types of the six kinds, found once.
struct Kinds {
    const TypeInfo* rect = RegisteredType<RectTransform>();
    const TypeInfo* group = RegisteredType<CanvasGroup>();
    const TypeInfo* mask = RegisteredType<RectMask>();
    const TypeInfo* grid = RegisteredType<GridLayout>();
    const TypeInfo* scroll = RegisteredType<ScrollRect>();
    const TypeInfo* slider = RegisteredType<Slider>();
};

Found Sort(const SceneObject& o, const Kinds& k) {
    Found f;
    for (const auto& component : o.Components()) {
        Component* c = component.get();
        if (!c->Type()) { // not registered: only a cast can tell
            SortUnregistered(c, f);
            continue;
        }
        // One walk up the registered bases, each compared with the six kinds (none of
        // which derives from another).
        for (const TypeInfo* t = c->Type(); t; t = t->base)
            if (Take<RectTransform>(k.rect, t, c, f.rect) ||
                Take<const CanvasGroup>(k.group, t, c, f.group) ||
                Take<const RectMask>(k.mask, t, c, f.mask) || Take<GridLayout>(k.grid, t, c, f.grid) ||
                Take<ScrollRect>(k.scroll, t, c, f.scroll) || Take<Slider>(k.slider, t, c, f.slider))
                break;
    }
    return f;
}

void Visit(SceneObject& o, int parent, Inherited in, std::vector<UiNode>& out, UiLayoutTargets& targets,
           const Kinds& kinds) {
    if (!o.ActiveInHierarchy()) return;
    const Found f = Sort(o, kinds);
    if (f.group && f.group->IsActiveAndEnabled()) {
        in.alpha *= f.group->alpha;
        in.interactable = in.interactable && f.group->interactable;
        in.blocksRaycasts = in.blocksRaycasts && f.group->blocksRaycasts;
    }
    const size_t gridAt = targets.grids.size();
    if (f.grid && f.grid->IsActiveAndEnabled()) targets.grids.push_back({f.grid, -1});
    if (f.scroll && f.scroll->IsActiveAndEnabled()) targets.scrolls.push_back(f.scroll);
    if (f.slider && f.slider->IsActiveAndEnabled()) targets.sliders.push_back(f.slider);
    int self = -1;
    if (f.rect) {
        self = int(out.size());
        // Made in place: a node built aside and copied in costs more than the rest of the walk.
        UiNode& node = out.emplace_back();
        node.object = &o;
        node.rect = f.rect;
        node.parent = parent;
        node.alpha = in.alpha;
        node.interactable = in.interactable;
        node.blocksRaycasts = in.blocksRaycasts;
        node.masks = f.mask && f.mask->IsActiveAndEnabled();
        node.clipFrom = in.clipFrom;
        if (node.masks) in.clipFrom = self;
        if (gridAt < targets.grids.size()) targets.grids[gridAt].node = self;
    }
    for (Transform* child : o.GetTransform().Children())
        Visit(child->Object(), self, in, out, targets, kinds);
    if (self >= 0) out[size_t(self)].end = int(out.size());
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

void CollectUiNodes(Canvas& canvas, std::vector<UiNode>& out, UiLayoutTargets& targets) {
    out.clear();
    targets.Clear();
    static const Kinds kinds;
    Visit(canvas.Object(), -1, Inherited{}, out, targets, kinds);
}

namespace {
void LayOutRange(std::vector<UiNode>& nodes, size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) {
        UiNode& n = nodes[i];
        const UiNode* parent = n.parent >= 0 ? &nodes[size_t(n.parent)] : nullptr;
        n.size = n.rect->LayOut(parent ? parent->rect : nullptr, parent ? parent->size : glm::vec2(0));
    }
}
} // namespace

void LayOutUiNodes(std::vector<UiNode>& nodes) {
    LayOutRange(nodes, 0, nodes.size());
}

void LayOutUiNodes(std::vector<UiNode>& nodes, UiNodeRanges& ranges) {
    // Subtrees are nested or apart: in order of their first node, a range that starts
    // inside the last one laid out is part of it.
    std::sort(ranges.begin(), ranges.end());
    int done = 0;
    for (const auto& [first, end] : ranges) {
        if (first < done) continue;
        LayOutRange(nodes, size_t(first), size_t(end));
        done = end;
    }
}

void AddSubtreeOf(const std::vector<UiNode>& nodes, const RectTransform* rect, UiNodeRanges& ranges) {
    if (!rect) return;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].rect == rect) {
            ranges.emplace_back(int(i), nodes[i].end);
            return;
        }
}

void PlaceUiNodes(const Canvas& canvas, std::vector<UiNode>& nodes) {
    // A screen canvas's world is the screen: no projection to multiply by.
    const bool onScreen = canvas.IsScreen();
    const glm::mat4& toScreen = canvas.WorldToScreen();
    for (UiNode& n : nodes) {
        const Rect r = n.rect->RectOfSize(n.size);
        const glm::mat4& world = n.object->GetTransform().LocalToWorld();
        const glm::mat4 m = onScreen ? world : toScreen * world;
        const glm::vec3 local[4] = {{r.x, r.y, 0},
                                    {r.x, r.y + r.height, 0},
                                    {r.x + r.width, r.y + r.height, 0},
                                    {r.x + r.width, r.y, 0}};
        for (int i = 0; i < 4; ++i)
            n.corners[i] = glm::vec2(m * glm::vec4(local[i], 1));
        // Parents come first, so the clip of the mask above is known.
        const glm::vec4 above = n.clipFrom >= 0 ? nodes[size_t(n.clipFrom)].clip : glm::vec4(0, 0, -1, -1);
        n.clip = n.masks ? Intersect(above, Bounds(n.corners)) : above;
    }
}

bool NodeContains(const UiNode& node, glm::vec2 p) {
    const glm::vec4& c = node.clip;
    if (c.z >= 0 && (p.x < c.x || p.y < c.y || p.x > c.x + c.z || p.y > c.y + c.w)) return false;
    // Inside a convex quad: on the same side of all four edges (either winding, for mirrored UI).
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = node.corners[i], b = node.corners[(i + 1) % 4];
        const float side = Cross(b - a, p - a);
        if (side > 0)
            ++positive;
        else if (side < 0)
            ++negative;
    }
    return (positive == 0 || negative == 0) && positive + negative > 0; // zero-area quads hold nothing
}

} // namespace rg
