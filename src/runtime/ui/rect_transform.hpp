#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"
#include "runtime/ui/rect.hpp"

namespace rg {

class Canvas;

// The rectangle of a UI object inside its parent's rectangle. The anchors (0..1 of the
// parent's rectangle) give a reference point or area; the pivot (0..1 of this rectangle)
// is the point placed at `anchoredPosition` from that reference; `sizeDelta` is the size
// beyond the anchor area (the whole size when both anchors are equal).
//
// The object's Transform local position is kept in step: it is written from the anchors
// and the anchored position whenever the layout runs or an accessor is used. When other
// code moves the Transform (the pool placing a spawned object, SetParent keeping the world
// position, a routine sliding a card), the new local position is taken over as the
// anchored position, so both ways of moving a UI object work. On a new UI object under
// another rectangle the anchored position decides: the "position" of such an object in
// content is not used (its z is). Without a parent rectangle (a world canvas in the scene)
// the Transform alone places the object.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    void OnCreate() override;
    void OnDestroy() override;

    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 p);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 s);
    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 a);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 a);
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 p);
    // Lower-left and upper-right corners relative to the anchors' corners ("left offset" = x of OffsetMin).
    glm::vec2 OffsetMin();
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 OffsetMax();
    void SetOffsetMax(glm::vec2 offset);
    // Makes the rectangle this wide or high, whatever the anchors.
    void SetWidth(float width);
    void SetHeight(float height);
    // Gives the rectangle these anchors (both), size delta and anchored position, as the
    // setters do; false, with nothing done, when it has them already and its Transform is
    // where they put it (what a layout that runs every frame asks).
    bool Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchored);

    // The rectangle in the object's own space: (0, 0) is the pivot.
    Rect GetRect() const;
    // The same for a size already known (the layout pass's).
    Rect RectOfSize(glm::vec2 size) const;
    glm::vec2 Size() const;
    // World corners: lower left, upper left, upper right, lower right.
    void GetWorldCorners(glm::vec3 corners[4]);
    // Corners on the screen (pixels from the lower left), through the canvas's projection.
    void GetScreenCorners(glm::vec2 corners[4]);
    // Whether a screen point lies inside the rectangle.
    bool ContainsScreenPoint(glm::vec2 screenPoint);
    // The point of the object's own space (pivot at 0) under a screen point; false when the
    // rectangle is seen edge-on.
    bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local);

    // The rectangle of the parent object (cached; checked against the current parent).
    RectTransform* ParentRect() const;
    // The outermost canvas above (or on) this object; null outside any canvas.
    Canvas* RootCanvas() const;

    // Brings the Transform's local position up to date (see the class comment).
    void Sync();
    // Sync of every rectangle from the outermost one down to this one.
    void SyncChain();

    // The layout pass, top down: sizes this rectangle inside its parent's, which the pass
    // laid out just before (`parentSize` of the parent's rectangle, null without one), and
    // syncs the Transform. Returns the size.
    glm::vec2 LayOut(const RectTransform* parent, glm::vec2 parentSize);

    // Drops the cached parent rectangle or own canvas (a rectangle or canvas came or went).
    void ForgetParent() { parentKnown_ = false; }
    void ForgetCanvas() { canvasKnown_ = false; }

private:
    glm::vec2 AnchorReference() const;
    Canvas* DrivingCanvas() const;
    void SyncAt(bool hasParent, glm::vec2 reference);
    // Tells the rectangles of the children that this one came or went.
    void ForgetChildren();

    glm::vec2 written_{0, 0};
    bool synced_ = false;
    // Lookups cached between frames. The parent's rectangle is valid while the parent object
    // is the same one (a rectangle added to or destroyed on it tells its children); the own
    // canvas until a canvas is made or destroyed on the object (it says so).
    mutable const SceneObject* parentObject_ = nullptr;
    mutable RectTransform* parentRect_ = nullptr;
    mutable bool parentKnown_ = false;
    mutable Canvas* ownCanvas_ = nullptr;
    mutable bool canvasKnown_ = false;
};

} // namespace rg
