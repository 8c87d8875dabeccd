/*
 * Scrolls a content rectangle under a viewport. Dragging, wheel steps and the normalized position
 * each become a new anchored position for the content, followed by Clamp, which compares both
 * rectangles in the viewport's space and pushes the content back. Distances are worked out in that
 * space with y pointing up, and Direction turns them into the space of the content's parent.
 * OnDrag needs OnBeginDrag first, since it measures from the points saved there.
 */
#include "runtime/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_events.hpp"
#include "runtime/ui/ui_lookup.hpp"

namespace rg {

RG_REGISTER_TYPE(ScrollRect, "ScrollRect") {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

namespace {
// A vector of `from`'s space in the space of `to` (null: the world).
glm::vec2 Direction(const Transform& from, const Transform* to, glm::vec2 v) {
    // The 3x3 part drops the translation: a difference between two points turns and scales but
    // does not shift.
    glm::vec3 world = glm::mat3(from.LocalToWorld()) * glm::vec3(v, 0);
    if (!to) return glm::vec2(world);
    const glm::mat3 m(to->LocalToWorld());
    // A space squashed to nothing has no inverse; the answer is then no movement instead of
    // infinities.
    if (std::abs(glm::determinant(m)) < 1e-12f) return glm::vec2(0);
    return glm::vec2(glm::inverse(m) * world);
}
} // namespace

RectTransform* ScrollRect::View() {
    return viewport ? viewport : FindComponent<RectTransform>(Object());
}

// On false nothing has been written to b, so callers must leave before reading it.
bool ScrollRect::GetBounds(Bounds& b) {
    RectTransform* view = View();
    if (!content || !view) return false;
    const Rect r = view->GetRect();
    b.viewMin = r.Min();
    b.viewMax = r.Max();
    glm::vec3 corners[4];
    content->GetWorldCorners(corners);
    const glm::mat4 toView = glm::inverse(view->GetTransform().LocalToWorld()); // one inverse for the four
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p(toView * glm::vec4(corners[i], 1));
        b.contentMin = i == 0 ? p : glm::min(b.contentMin, p);
        b.contentMax = i == 0 ? p : glm::max(b.contentMax, p);
    }
    return true;
}

void ScrollRect::MoveContent(glm::vec2 viewportDelta) {
    if (!content || viewportDelta == glm::vec2(0)) return;
    const Transform* parent = content->GetTransform().Parent();
    content->SetAnchoredPosition(content->AnchoredPosition() +
                                 Direction(View()->GetTransform(), parent, viewportDelta));
}

bool ScrollRect::Clamp() {
    Bounds b;
    if (!GetBounds(b)) return false;
    glm::vec2 d(0);
    if (horizontal) {
        const float view = b.viewMax.x - b.viewMin.x, size = b.contentMax.x - b.contentMin.x;
        // Content that fits, or whose left edge has come inside, is aligned left. With a view of
        // 0..100 and content at -250..50 the right edge is 50 short, so d.x = 50 gives -200..100.
        if (size <= view || b.contentMin.x > b.viewMin.x)
            d.x = b.viewMin.x - b.contentMin.x;
        else if (b.contentMax.x < b.viewMax.x)
            d.x = b.viewMax.x - b.contentMax.x;
    }
    if (vertical) {
        const float view = b.viewMax.y - b.viewMin.y, size = b.contentMax.y - b.contentMin.y;
        if (size <= view || b.contentMax.y < b.viewMax.y)
            d.y = b.viewMax.y - b.contentMax.y;
        else if (b.contentMin.y > b.viewMin.y)
            d.y = b.viewMin.y - b.contentMin.y;
    }
    // The tolerance keeps rounding left over from the conversions from moving the content again
    // every frame.
    if (std::abs(d.x) <= 1e-4f && std::abs(d.y) <= 1e-4f) return false;
    MoveContent(d);
    return true;
}

float ScrollRect::VerticalNormalizedPosition() {
    Bounds b;
    if (!GetBounds(b)) return 1;
    const float hidden = (b.contentMax.y - b.contentMin.y) - (b.viewMax.y - b.viewMin.y);
    if (hidden <= 0) return 1;
    // View 0..100 and content -150..150 hide 200 units, 150 of them below, which gives 0.75.
    return std::clamp((b.viewMin.y - b.contentMin.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    Bounds b;
    if (!GetBounds(b)) return;
    const float hidden = (b.contentMax.y - b.contentMin.y) - (b.viewMax.y - b.viewMin.y);
    if (hidden > 0 && !std::isnan(position)) {
        const float wantedMin = b.viewMin.y - std::clamp(position, 0.0f, 1.0f) * hidden;
        MoveContent({0, wantedMin - b.contentMin.y});
    }
    Clamp();
}

bool ScrollRect::PointerInView(glm::vec2 screenPoint, glm::vec2& local) {
    RectTransform* view = View();
    return view && view->ScreenPointToLocal(screenPoint, local);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    if (auto* events = GetRuntime().FindService<UiEvents>()) events->Forget(this);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    // From where the finger went down, so the content catches up with the finger.
    dragging_ = content && PointerInView(e.pressPosition, dragStartPointer_);
    if (dragging_) dragStartContent_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    glm::vec2 local;
    if (!dragging_ || !content || !PointerInView(e.position, local)) return;
    glm::vec2 moved = local - dragStartPointer_;
    if (!horizontal) moved.x = 0;
    if (!vertical) moved.y = 0;
    const Transform* parent = content->GetTransform().Parent();
    // Counted from the start of the drag, not from the last event, so a finger that overshoots a
    // bound must come back as far before the content follows again.
    content->SetAnchoredPosition(dragStartContent_ + Direction(View()->GetTransform(), parent, moved));
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEvent& e) {
    // Wheel +1 at sensitivity 40 gives -40: the content goes down and shows what is above, or goes
    // right by 40 when only horizontal is on.
    const float step = -e.wheel * scrollSensitivity;
    if (vertical)
        MoveContent({0, step});
    else if (horizontal)
        MoveContent({-step, 0});
    Clamp();
}

} // namespace rg
