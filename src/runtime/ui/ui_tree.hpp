#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace rg {

class Canvas;
class Graphic;
class RectTransform;
class SceneObject;

// One UI object of a canvas as it is drawn this frame, in drawing order.
struct UiNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;
    glm::vec2 corners[4]{};       // on the screen: lower left, upper left, upper right, lower right
    glm::vec4 clip{0, 0, -1, -1}; // screen clip (x, y, w, h) of the masks above; w < 0: none
    float alpha = 1;              // product of the canvas groups' alphas
    bool interactable = true;     // no canvas group above forbids interaction
    bool blocksRaycasts = true;   // no canvas group above lets rays through
};

// What a ray cast found: the graphic that was hit and its object.
struct UiHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// The active UI objects of a canvas (the canvas's own object first), parents before
// children, siblings in order; objects without a RectTransform are passed through.
void CollectUiNodes(Canvas& canvas, std::vector<UiNode>& out);

// Whether a screen point lies inside a node's quad and clip.
bool NodeContains(const UiNode& node, glm::vec2 screenPoint);

} // namespace rg
