/*
 * Computes a graphic's drawn colour as its own colour times its tint, with group alpha scaling
 * only the alpha.
 */
#include "runtime/ui/graphic.hpp"

#include "runtime/field_traits.hpp"

namespace rg {

RG_REGISTER_TYPE(Graphic, "Graphic") {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawnColor(float groupAlpha) const {
    Color c = color * tint_;
    c.a *= groupAlpha;
    return c;
}

} // namespace rg
