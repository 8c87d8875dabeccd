#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/component.hpp"
#include "runtime/render/draw_list.hpp"
#include "runtime/ui/ui_enums.hpp"
#include "runtime/ui/ui_tree.hpp"

namespace rg {

class GridLayout;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;

// The root of a tree of UI objects, and the draw source that draws it.
//
// A screen canvas covers the whole screen. Its rectangle is the screen divided by the
// scale factor, which comes from the reference resolution: the factor is the width ratio
// (screen / reference) raised to (1 - match) times the height ratio raised to match, so
// with match 0.5 the same screens fit 16:9 and 19.5:9 phones and 4:3 tablets. Its object
// sits at the screen's centre with that factor as its scale, so the world positions of
// everything under it are screen pixels (origin at the lower left, like touches).
//
// A world canvas is an object of the scene (the bars above enemies, walls and boxes):
// its rectangle is its own size, its transform places it in the world, and it is drawn
// with the sprites' sorting (sorting layer and order).
//
// Under a canvas, children draw after (over) their parents and later siblings over
// earlier ones. A canvas inside another canvas is part of the outer one.
class Canvas final : public Component, public DrawSource {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::Screen;
    glm::vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;                 // screen canvases: higher draws on top; world: order in the layer
    std::string sortingLayer = "Default"; // world canvases
    // Content path of the sheet whose frames "0", "1", ... are the icons of "<sprite=N>".
    std::string iconSheet = "ui/icons";

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsRoot() const;
    bool IsScreen() const { return renderMode == CanvasRenderMode::Screen; }
    // Screen pixels per canvas unit (1 for a world canvas).
    float ScaleFactor() const;
    // Size of a screen canvas's rectangle in canvas units.
    glm::vec2 ScreenCanvasSize() const;
    // Places a root screen canvas over the screen (done by every layout pass).
    void ApplyScreenTransform();
    // World point -> screen pixel: identity for a screen canvas, the camera's projection
    // (from the last drawn frame) for a world canvas.
    const glm::mat4& WorldToScreen() const;
    void SetWorldToScreen(const glm::mat4& m) { worldToScreen_ = m; }

    // The layout pass: brings every rectangle, grid, scroll view and slider of the canvas up
    // to date, top down, each rectangle sized once from its parent's; the rectangles below a
    // grid, scroll view or slider are sized again only when it moved something.
    void UpdateLayout();
    // The canvas's UI objects as the last layout pass found them, in drawing order, with
    // their screen corners (worked out when first asked for after the pass).
    const std::vector<UiNode>& Nodes() const;
    // The UI hits at a screen point on this canvas, top-most first; false when none.
    bool Raycast(glm::vec2 screenPoint, std::vector<UiHit>& hits);
    // Draw order key of everything on this canvas.
    int64_t SortKey();

    void CollectDraws(DrawList& list, const ViewInfo& view) override;

    // Icon N of the icon sheet; null when the sheet has none (logged once).
    const Sprite* Icon(int index);

private:
    // Tells the rectangle of the same object that its canvas came or went.
    void ForgetOwnRect();
    // Puts the nodes of the last layout pass on the screen, once per pass.
    void PlaceNodes() const;

    glm::mat4 worldToScreen_{1};
    // Reused from frame to frame, so that a steady screen does not touch the heap.
    mutable std::vector<UiNode> nodes_;
    mutable bool placed_ = false; // nodes_ have their screen corners
    UiLayoutTargets targets_;
    UiNodeRanges again_;                           // subtrees a grid, scroll view or slider changed
    std::unordered_map<int, const Sprite*> icons_; // by icon number, of the sheet iconsOf_
    std::string iconsOf_;
    std::string iconPath_; // scratch for the icon's sprite path
    // ScaleFactor's inputs and result, computed again only when one of them changes.
    mutable glm::ivec2 scaleScreen_{-1, -1};
    mutable glm::vec2 scaleReference_{0, 0};
    mutable float scaleMatch_ = -1, scale_ = 1;
    bool haveView_ = false; // a world canvas knows its projection once it was drawn
};

} // namespace rg
