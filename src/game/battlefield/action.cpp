/*
 * Registers IAction without fields, as the base that bridges and levers name.
 */
#include "game/battlefield/action.hpp"

#include "runtime/field_traits.hpp"

namespace game {

RG_REGISTER_TYPE(IAction, "IAction") {}

} // namespace game
