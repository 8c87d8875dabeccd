#pragma once
#include "runtime/runtime.hpp"

namespace game {

// Whether the aim training ("Level - AimTest") is running; per run. Read by the weapon
// manager, which then hands the player the training weapon instead of the slot's.
struct AimTestFlags {
    bool TESTING_AIM = false;

    static bool& TestingAim() { return rg::CurrentSession<AimTestFlags>().TESTING_AIM; }
};

} // namespace game
