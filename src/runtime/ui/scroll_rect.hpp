#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"
#include "runtime/ui/pointer_handler.hpp"

namespace rg {

class RectTransform;

// A view of a larger `content` rectangle through the `viewport` (its own rectangle when
// not set; give the viewport a RectMask to clip). Dragging moves the content with the
// finger and the mouse wheel by `scrollSensitivity` canvas units a step, on the enabled
// axes; the content is always kept within bounds: its top (left) edge never comes below
// (right of) the viewport's, and its bottom (right) edge never above (left of) the
// viewport's; a content smaller than the viewport stays at the top (left).
class ScrollRect final : public Component, public PointerHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;

    // 1 at the top, 0 at the bottom (1 when the content fits).
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);
    void ScrollToTop() { SetVerticalNormalizedPosition(1); }
    // Moves the content back within bounds (done by every layout pass); true when it moved.
    bool Clamp();

    void OnDisable() override;
    void LateUpdate() override { Clamp(); }

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

private:
    struct Bounds {
        glm::vec2 viewMin, viewMax, contentMin, contentMax;
    };
    RectTransform* View();
    // Viewport and content rectangles in the viewport's space.
    bool GetBounds(Bounds& b);
    // Moves the content by a vector of the viewport's space.
    void MoveContent(glm::vec2 viewportDelta);
    bool PointerInView(glm::vec2 screenPoint, glm::vec2& local);

    glm::vec2 dragStartPointer_{0};
    glm::vec2 dragStartContent_{0};
    bool dragging_ = false;
};

} // namespace rg
