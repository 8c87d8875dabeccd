/*
 * Flips a flag on clicks and enables the check graphic to match; LateUpdate repeats this, so an
 * isOn written directly shows too, though without a listener call.
 */
#include "runtime/ui/toggle.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/ui/graphic.hpp"

namespace rg {

RG_REGISTER_TYPE(Toggle, "Toggle") {
    type.Base<Selectable>().Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowGraphic();
}

void Toggle::LateUpdate() {
    ShowGraphic();
    Selectable::LateUpdate();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
    // The target graphic is left enabled, since it also carries the state colours.
    if (graphic && graphic != targetGraphic) graphic->SetEnabled(isOn);
}

} // namespace rg
