/*
 * Registers a group's settings as fields and keeps the group listed with the UI event service
 * while enabled; disabling looks that service up without creating it.
 */
#include "runtime/ui/canvas_group.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/ui_events.hpp"

namespace rg {

RG_REGISTER_TYPE(CanvasGroup, "CanvasGroup") {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::OnEnable() {
    GetRuntime().Service<UiEvents>().AddGroup(this);
}

void CanvasGroup::OnDisable() {
    if (auto* events = GetRuntime().FindService<UiEvents>()) events->RemoveGroup(this);
}

} // namespace rg
