#include "runtime/ui/ui_tree.hpp"

#include <algorithm>

#include "runtime/scene_object.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/canvas_group.hpp"
#include "runtime/ui/rect_mask.hpp"
#include "runtime/ui/rect_transform.hpp"

namespace rg {
namespace {

struct Inherited {
    glm::vec4 clip{0, 0, -1, -1};
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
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

void Visit(SceneObject& o, const glm::mat4& toScreen, Inherited in, std::vector<UiNode>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
        in.alpha *= g->alpha;
        in.interactable = in.interactable && g->interactable;
        in.blocksRaycasts = in.blocksRaycasts && g->blocksRaycasts;
    }
    RectTransform* rect = o.GetComponent<RectTransform>();
    if (rect) {
        UiNode node;
        node.object = &o;
        node.rect = rect;
        const Rect r = rect->GetRect();
        const Transform& t = o.GetTransform();
        const glm::vec3 local[4] = {{r.x, r.y, 0},
                                    {r.x, r.y + r.height, 0},
                                    {r.x + r.width, r.y + r.height, 0},
                                    {r.x + r.width, r.y, 0}};
        for (int i = 0; i < 4; ++i)
            node.corners[i] = glm::vec2(toScreen * glm::vec4(t.TransformPoint(local[i]), 1));
        node.alpha = in.alpha;
        node.interactable = in.interactable;
        node.blocksRaycasts = in.blocksRaycasts;
        if (const RectMask* m = o.GetComponent<RectMask>(); m && m->IsActiveAndEnabled())
            in.clip = Intersect(in.clip, Bounds(node.corners));
        node.clip = in.clip;
        out.push_back(node);
    }
    for (Transform* child : o.GetTransform().Children())
        Visit(child->Object(), toScreen, in, out);
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

void CollectUiNodes(Canvas& canvas, std::vector<UiNode>& out) {
    Visit(canvas.Object(), canvas.WorldToScreen(), Inherited{}, out);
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
