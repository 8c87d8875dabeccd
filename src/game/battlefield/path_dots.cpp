/*
 * Lays dots along the links of a node graph once, when the component is created. OnCreate gathers
 * the nodes, LayLink cuts a link into equal steps, and LayDot either drops a point or makes a
 * child object for it. They share one list of laid positions, so the crowding test spans the whole
 * graph, and the order in which links are visited decides which of two close dots stays.
 */
#include "game/battlefield/path_dots.hpp"

#include <algorithm>
#include <cmath>

#include "game/battlefield/node.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(PathDots, "PathDots") {
    type.Required("nodes", &PathDots::nodes)
        .Field("sprite", &PathDots::sprite)
        .Field("size", &PathDots::size)
        .Field("sortingOrder", &PathDots::sortingOrder)
        .Field("spacing", &PathDots::spacing)
        .State("dotCount", &PathDots::dotCount);
}

namespace {
// Below this a spacing would lay dots without end.
constexpr float kSmallestSpacing = 0.05f;
constexpr float kCrowding = 0.6f; // of the spacing
} // namespace

void PathDots::OnCreate() {
    if (!nodes) {
        GetRuntime().Log().Error(Object().Name() + ": PathDots has no nodes to draw.");
        return;
    }
    // Written as a negated comparison so that a NaN spacing is replaced too.
    if (!(spacing >= kSmallestSpacing)) {
        GetRuntime().Log().Error(Object().Name() + ": PathDots spacing must be at least 0.05; using 0.5.");
        spacing = 0.5f;
    }
    std::vector<Node*> graph;
    nodes->GetComponentsInChildren<Node>(graph, true);
    std::vector<glm::vec3> laid;
    for (const Node* node : graph) {
        if (node->Bridge()) continue;
        for (const Node* next : {node->NextNode(), node->NextLeverNode()})
            if (next) LayLink(*node, *next, laid);
    }
}

void PathDots::LayLink(const Node& from, const Node& to, std::vector<glm::vec3>& laid) {
    const glm::vec3 a = from.GetTransform().Position(), b = to.GetTransform().Position();
    // With spacing 0.5, a link 1.2 long gives ceil(2.4) = 3 steps of 0.4. The small subtraction
    // stops a length that rounds to just over a whole number of steps from gaining another one,
    // and the minimum of 1 keeps the division below valid when both nodes share a position.
    const int steps = std::max(1, int(std::ceil(glm::length(b - a) / spacing - 1e-4f)));
    for (int i = 0; i <= steps; ++i)
        LayDot(a + (b - a) * (float(i) / float(steps)), laid);
}

void PathDots::LayDot(glm::vec3 position, std::vector<glm::vec3>& laid) {
    const float crowded = kCrowding * spacing;
    // Depth is ignored: only x and y count. At spacing 0.5 the limit is 0.3.
    for (const glm::vec3& p : laid)
        if (glm::length(glm::vec2(p - position)) < crowded) return;
    laid.push_back(position);
    rg::SceneObject* dot = GetRuntime().CreateObject("Dot", Object().GetScene());
    dot->GetTransform().SetParent(&GetTransform());
    dot->GetTransform().SetPosition(position);
    auto* renderer = dot->AddComponent<rg::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize(size);
    renderer->SetSortingOrder(sortingOrder);
    ++dotCount;
}

} // namespace game
