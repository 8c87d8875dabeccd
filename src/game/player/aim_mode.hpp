#pragma once
#include <cstdint>

#include "runtime/enum_names.hpp"
#include "runtime/runtime.hpp"

namespace game {

// How the player aims: one finger that aims where it touches and fires while down
// (AimShoot), or a split screen with a drag stick on the right half and a fire finger on
// the left (UpDown). Stored as its integer value.
enum class AimMode : int32_t { UpDown = 0, AimShoot = 1 };

// The player controller's static settings, shared by the whole run and never stored by the
// controller itself: set from the options, the aim-training scene and the tutorial.
struct PlayerSettings {
    AimMode AIM_MODE = AimMode::AimShoot;
    float AIM_SENSITIVITY = 13;
    bool INVERTCONTROLLERS = false;

    static PlayerSettings& Get() { return rg::CurrentSession<PlayerSettings>(); }
};

} // namespace game

RG_ENUM_NAMES(game::AimMode, {"UpDown", game::AimMode::UpDown}, {"AimShoot", game::AimMode::AimShoot})
