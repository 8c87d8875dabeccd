#include "runtime/ui/canvas_group.hpp"

#include "runtime/field_traits.hpp"

namespace rg {

RG_REGISTER_TYPE(CanvasGroup, "CanvasGroup") {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

} // namespace rg
