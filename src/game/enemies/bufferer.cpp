#include "game/enemies/bufferer.hpp"

#include "runtime/field_traits.hpp"

namespace game {

RG_REGISTER_TYPE(BuffInfo, "BuffInfo") {
    type.Field("absoluteTime", &BuffInfo::absoluteTime);
}

RG_REGISTER_TYPE(SetBuffererInfo, "SetBuffererInfo") {
    type.Field("points", &SetBuffererInfo::points);
}

RG_REGISTER_TYPE(Bufferer, "Bufferer") {
    type.Field("set", &Bufferer::set);
}

} // namespace game
