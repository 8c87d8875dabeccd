/*
 * Registers Difficulty with the runtime, so its two fields are known by name.
 */
#include "game/persistence/difficulty.hpp"

#include "runtime/field_traits.hpp"

namespace game {

RG_REGISTER_TYPE(Difficulty, "Difficulty") {
    type.Field("state", &Difficulty::state).Field("multiplier", &Difficulty::multiplier);
}

} // namespace game
