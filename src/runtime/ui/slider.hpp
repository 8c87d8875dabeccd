#pragma once
#include "runtime/ui/selectable.hpp"
#include "runtime/ui/ui_event.hpp"

namespace rg {

class RectTransform;

// A value between `minValue` and `maxValue`, set by pressing or dragging along the
// slider from left to right. The fill rectangle is stretched from the left up to the
// value and the handle (knob) placed at it; both move inside their parent's rectangle,
// which is also the area the finger maps onto. Changes through SetValue or the finger
// call the change listeners.
class Slider final : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UiEvent<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float v);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    // Places the fill and the handle for the value; true when either moved.
    bool UpdateVisuals();

    void OnCreate() override;
    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Clean(float v) const;
    void SetFromPointer(glm::vec2 screenPoint);
};

} // namespace rg
