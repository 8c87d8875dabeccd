#pragma once
#include "runtime/ui/selectable.hpp"
#include "runtime/ui/ui_event.hpp"

namespace rg {

// A control that calls its click listeners when a press that began on it is released on
// it, with no drag in between, while it is interactable.
class Button final : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent&) override;
};

} // namespace rg
