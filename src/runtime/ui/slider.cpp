/*
 * Keeps a number within its limits and mirrors it in the anchors of the fill and the handle. A
 * pointer position becomes a fraction of an area's width, then a value through SetNormalizedValue
 * and SetValue, which cleans it and, only if it changed, moves the rectangles and calls the
 * listeners. OnCreate cleans the initial value the same way, without calling them.
 */
#include "runtime/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/scene_object.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_lookup.hpp"

namespace rg {

RG_REGISTER_TYPE(Slider, "Slider") {
    type.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

float Slider::Clean(float v) const {
    // The limits may be given in reverse, but std::clamp needs them in order. NaN is replaced
    // before it, because clamp would let it through.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    value = Clean(value);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float cleaned = Clean(v);
    if (cleaned == value) return;
    value = cleaned;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clean(v);
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    minValue = v;
    SetValue(value);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    SetValue(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for reversed limits too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    if (std::isnan(n)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

bool Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    // Written only when they differ, so that a still slider leaves its rectangles alone.
    const auto anchor = [](RectTransform* r, glm::vec2 min, glm::vec2 max) {
        if (!r || (r->anchorMin == min && r->anchorMax == max)) return false;
        if (r->anchorMin != min) r->SetAnchorMin(min);
        if (r->anchorMax != max) r->SetAnchorMax(max);
        return true;
    };
    // Anchors are fractions of the parent: at n = 0.25 the fill spans the left quarter and both
    // handle anchors sit at 0.25.
    const bool fill = anchor(fillRect, {0, 0}, {n, 1});
    const bool handle = anchor(handleRect, {n, 0}, {n, 1});
    return fill || handle;
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    // The parent is measured and not the moving part, whose own rectangle shifts with the value.
    RectTransform* area = handleRect ? handleRect->ParentRect()
                          : fillRect ? fillRect->ParentRect()
                                     : FindComponent<RectTransform>(Object());
    glm::vec2 local;
    if (!area || !area->ScreenPointToLocal(screenPoint, local)) return;
    const Rect r = area->GetRect();
    if (r.width <= 0) return;
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    // The base goes first, so that the press is recorded and coloured before the new value reaches
    // the listeners.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

} // namespace rg
