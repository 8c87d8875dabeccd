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

Found Sort(const SceneObject& o) {
    static const TypeInfo* const rectType = RegisteredType<RectTransform>();
    Found f;
    for (const auto& c : o.Components()) {
        Component* p = c.get();
        if (p->Type() == rectType) { // the common case first: an exact match
            if (!f.rect) f.rect = static_cast<RectTransform*>(p);
        } else if (IsComponentOf<RectTransform>(*p)) {
            if (!f.rect) f.rect = static_cast<RectTransform*>(p);
        } else if (IsComponentOf<CanvasGroup>(*p)) {
            if (!f.group) f.group = static_cast<const CanvasGroup*>(p);
        } else if (IsComponentOf<RectMask>(*p)) {
            if (!f.mask) f.mask = static_cast<const RectMask*>(p);
        } else if (IsComponentOf<GridLayout>(*p)) {
            if (!f.grid) f.grid = static_cast<GridLayout*>(p);
        } else if (IsComponentOf<ScrollRect>(*p)) {
            if (!f.scroll) f.scroll = static_cast<ScrollRect*>(p);
        } else if (IsComponentOf<Slider>(*p)) {
            if (!f.slider) f.slider = static_cast<Slider*>(p);
        }
    }
    return f;
}

void Visit(SceneObject& o, int parent, Inherited in, std::vector<UiNode>& out, UiLayoutTargets& targets) {
    if (!o.ActiveInHierarchy()) return;
    const Found f = Sort(o);
    if (f.group && f.group->IsActiveAndEnabled()) {
        in.alpha *= f.group->alpha;
        in.interactable = in.interactable && f.group->interactable;
        in.blocksRaycasts = in.blocksRaycasts && f.group->blocksRaycasts;
    }
    if (f.grid && f.grid->IsActiveAndEnabled()) targets.grids.push_back(f.grid);
    if (f.scroll && f.scroll->IsActiveAndEnabled()) targets.scrolls.push_back(f.scroll);
    if (f.slider && f.slider->IsActiveAndEnabled()) targets.sliders.push_back(f.slider);
    int self = -1;
    if (f.rect) {
        UiNode node;
        node.object = &o;
        node.rect = f.rect;
        node.parent = parent;
        node.alpha = in.alpha;
        node.interactable = in.interactable;
        node.blocksRaycasts = in.blocksRaycasts;
        node.masks = f.mask && f.mask->IsActiveAndEnabled();
        node.clipFrom = in.clipFrom;
        self = int(out.size());
        out.push_back(node);
        if (node.masks) in.clipFrom = self;
    }
    for (Transform* child : o.GetTransform().Children())
        Visit(child->Object(), self, in, out, targets);
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

void CollectUiNodes(Canvas& canvas, std::vector<UiNode>& out, UiLayoutTargets& targets) {
    out.clear();
    targets.Clear();
    Visit(canvas.Object(), -1, Inherited{}, out, targets);
}

void LayOutUiNodes(std::vector<UiNode>& nodes) {
    for (UiNode& n : nodes) {
        const UiNode* parent = n.parent >= 0 ? &nodes[size_t(n.parent)] : nullptr;
        n.size = n.rect->LayOut(parent ? parent->rect : nullptr, parent ? parent->size : glm::vec2(0));
    }
}

void PlaceUiNodes(const Canvas& canvas, std::vector<UiNode>& nodes) {
    const glm::mat4& toScreen = canvas.WorldToScreen();
    for (UiNode& n : nodes) {
        const Rect r = n.rect->RectOfSize(n.size);
        const glm::mat4 m = toScreen * n.object->GetTransform().LocalToWorld();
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
