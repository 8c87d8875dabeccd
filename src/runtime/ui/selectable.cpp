/*
 * Turns presses into a state colour on a graphic. Pointer events change the pressed and inside
 * flags, and ApplyColorState derives the tint from them, both after those events and in
 * LateUpdate, so a field changed directly shows without a call.
 */
#include "runtime/ui/selectable.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/graphic.hpp"
#include "runtime/ui/ui_events.hpp"
#include "runtime/ui/ui_lookup.hpp"

namespace rg {

RG_REGISTER_TYPE(Selectable, "Selectable") {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

void Selectable::OnCreate() {
    events_ = &GetRuntime().Service<UiEvents>();
    if (!targetGraphic) targetGraphic = FindComponent<Graphic>(Object());
    ApplyColorState();
}

void Selectable::OnDisable() {
    pressed_ = inside_ = false;
    if (targetGraphic) targetGraphic->SetTint(normalColor);
    if (auto* events = GetRuntime().FindService<UiEvents>()) events->Forget(this);
}

void Selectable::SetInteractable(bool on) {
    interactable = on;
    // Dropped here, so that turning the control on again under a resting finger does not bring the
    // pressed colour back.
    if (!on) pressed_ = false;
    ApplyColorState();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    return !events_ || !events_->GroupForbids(Object());
}

void Selectable::ApplyColorState() {
    if (!targetGraphic) return;
    // Tested first, because IsInteractable is also false for an inactive component and would give
    // it the disabled colour.
    if (!IsActiveAndEnabled())
        targetGraphic->SetTint(normalColor);
    else if (!IsInteractable())
        targetGraphic->SetTint(disabledColor);
    else if (IsPressed())
        targetGraphic->SetTint(pressedColor);
    else
        targetGraphic->SetTint(normalColor);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = inside_ = true;
    ApplyColorState();
}

void Selectable::OnPointerInside(bool inside) {
    // pressed_ stays set, so a finger that slides off and returns shows the pressed colour again.
    inside_ = inside;
    ApplyColorState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyColorState();
}

} // namespace rg
