#pragma once
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace rg {

class Canvas;
class Graphic;
class GridLayout;
class RectTransform;
class ScrollRect;
class SceneObject;
class Slider;

// One UI object of a canvas as it is laid out and drawn this frame, in drawing order.
struct UiNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;
    int parent = -1;              // index of the node of the parent object; -1: it has no rectangle
    glm::vec2 size{0};            // of the rectangle, from the layout pass
    glm::vec2 corners[4]{};       // on the screen: lower left, upper left, upper right, lower right
    glm::vec4 clip{0, 0, -1, -1}; // screen clip (x, y, w, h) of the masks above; w < 0: none
    float alpha = 1;              // product of the canvas groups' alphas
    bool interactable = true;     // no canvas group above forbids interaction
    bool blocksRaycasts = true;   // no canvas group above lets rays through
    bool masks = false;           // a live RectMask clips what is below
    int clipFrom = -1;            // node whose clip this one inherits (-1: none)
    int end = 0;                  // one past the last node below this one: [index, end) is its subtree
};

// What places rectangles besides their own fields, found by the same walk; a grid with the
// node of its object (-1 when the object has no rectangle).
struct UiLayoutTargets {
    struct Grid {
        GridLayout* grid;
        int node;
    };
    std::vector<Grid> grids;
    std::vector<ScrollRect*> scrolls;
    std::vector<Slider*> sliders;
    void Clear() {
        grids.clear();
        scrolls.clear();
        sliders.clear();
    }
};

// Node ranges [first, end) to lay out again, each a subtree.
using UiNodeRanges = std::vector<std::pair<int, int>>;

// What a ray cast found: the graphic that was hit and its object.
struct UiHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// The active UI objects of a canvas (the canvas's own object first), parents before
// children, siblings in order; objects without a RectTransform are passed through. One
// walk, each object's components looked at once (by registered type, no casts).
void CollectUiNodes(Canvas& canvas, std::vector<UiNode>& out, UiLayoutTargets& targets);

// Lays the rectangles out top down, parents before children (the nodes' sizes).
void LayOutUiNodes(std::vector<UiNode>& nodes);
// The same for the subtrees in `ranges` only, in order (sorted and merged first).
void LayOutUiNodes(std::vector<UiNode>& nodes, UiNodeRanges& ranges);
// Adds the subtree of the node of `rect` to `ranges`; nothing when no node has it.
void AddSubtreeOf(const std::vector<UiNode>& nodes, const RectTransform* rect, UiNodeRanges& ranges);

// Screen corners and clips of laid-out nodes.
void PlaceUiNodes(const Canvas& canvas, std::vector<UiNode>& nodes);

// Whether a screen point lies inside a node's quad and clip.
bool NodeContains(const UiNode& node, glm::vec2 screenPoint);

} // namespace rg
