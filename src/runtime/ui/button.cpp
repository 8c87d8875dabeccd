/*
 * Passes a pointer click on to the listeners, provided the button is interactable.
 */
#include "runtime/ui/button.hpp"

#include "runtime/field_traits.hpp"

namespace rg {

RG_REGISTER_TYPE(Button, "Button") {
    type.Base<Selectable>();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace rg
