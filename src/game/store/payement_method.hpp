#pragma once
#include <cstdint>

namespace game {

// The currency of a price. The value 2 is not used.
enum class PayementMethod : int32_t { Points = 0, Gold = 1, AbilityPoints = 3, Dollar = 4 };

} // namespace game
