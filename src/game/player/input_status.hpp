#pragma once
#include <cstdint>

#include "runtime/enum_names.hpp"

namespace game {

// Which part of a touch an input query asks about: began this frame (Down), down whatever its
// phase (Holding), or ended this frame (Up). Stored as its integer value.
enum class InputStatus : int32_t { Down = 0, Holding = 1, Up = 2 };

} // namespace game

RG_ENUM_NAMES(game::InputStatus, {"Down", game::InputStatus::Down}, {"Holding", game::InputStatus::Holding},
              {"Up", game::InputStatus::Up})
