#pragma once
#include "runtime/ui/selectable.hpp"
#include "runtime/ui/ui_event.hpp"

namespace rg {

// An on/off control: a click flips `isOn`; `graphic` (the check mark) is shown only while
// on. Changing the value through SetIsOn or a click calls the change listeners.
class Toggle final : public Selectable {
public:
    bool isOn = false;
    Graphic* graphic = nullptr;
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override { ShowGraphic(); }
    void LateUpdate() override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void ShowGraphic();
};

} // namespace rg
