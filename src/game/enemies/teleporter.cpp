/*
 * Registers the teleport table's types field by field; a point's location is registered as
 * required, its time as a plain field.
 */
#include "game/enemies/teleporter.hpp"

#include "game/battlefield/node.hpp"
#include "runtime/field_traits.hpp"

namespace game {

RG_REGISTER_TYPE(TeleportInfo, "TeleportInfo") {
    type.Field("absoluteTime", &TeleportInfo::absoluteTime).Required("location", &TeleportInfo::location);
}

RG_REGISTER_TYPE(SetTeleportInfo, "SetTeleportInfo") {
    type.Field("points", &SetTeleportInfo::points);
}

RG_REGISTER_TYPE(Teleporter, "Teleporter") {
    type.Field("set", &Teleporter::set);
}

} // namespace game
