/*
 * Registers the texture offset and scale of Material as fields under their member names.
 */
#include "runtime/render/material.hpp"

#include "runtime/field_traits.hpp"

namespace rg {

RG_REGISTER_TYPE(Material, "Material") {
    type.Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("mainTextureScale", &Material::mainTextureScale);
}

} // namespace rg
