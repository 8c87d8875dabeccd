#pragma once
#include "runtime/color.hpp"
#include "runtime/component.hpp"
#include "runtime/ui/pointer_handler.hpp"

namespace rg {

class Graphic;
class UiEvents;

// Base of the UI controls that take presses (buttons, toggles, sliders, text fields): the
// interactable flag and the colour states shown on the target graphic (the graphic on the
// same object unless set): normal, pressed (while a finger is down on it) and disabled
// (not interactable, or a canvas group above is not). The state colour multiplies the
// graphic's own colour. A disabled component does not react and shows its normal colour.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable; }
    void SetInteractable(bool on);
    // Interactable, live, and allowed by every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ && inside_; }

    void OnCreate() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyColorState(); }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerInside(bool inside) override;
    void OnPointerUp(const PointerEvent&) override;

    // Puts the state colour on the target graphic now (the frame does it after updates).
    void ApplyColorState();

private:
    const UiEvents* events_ = nullptr; // the run's UI events, which know the canvas groups
    bool pressed_ = false;
    bool inside_ = false;
};

} // namespace rg
