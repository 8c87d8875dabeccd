/*
 * Registers the mask as a component type without any fields.
 */
#include "runtime/ui/rect_mask.hpp"

#include "runtime/field_traits.hpp"

namespace rg {

RG_REGISTER_TYPE(RectMask, "RectMask") {}

} // namespace rg
