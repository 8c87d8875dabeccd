#pragma once
#include <glm/glm.hpp>

namespace rg {

// One finger's (or the mouse's) press as the UI sees it. Positions are screen pixels
// from the lower left.
struct PointerEvent {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    glm::vec2 delta{0}; // since the previous event of this press
    float wheel = 0;    // scroll events: wheel steps, positive away from the user
};

// What a UI component does with presses, drags and the wheel (buttons, toggles, sliders,
// text fields, scroll views). UiEvents finds the nearest handler above the object a ray
// cast hit, and calls it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    // Dragging starts only after the finger moved a few pixels (sliders start at once).
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    // The pressing finger moved onto (true) or off (false) the handler's object.
    virtual void OnPointerInside(bool) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // A release on the same handler that was pressed, without a drag in between.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

} // namespace rg
