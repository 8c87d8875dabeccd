#pragma once
#include <cstdint>

namespace game {

// The steps of the tutorial script, in the order the script enters them (Shoot is never entered).
enum class TutorialPhase : int32_t {
    None = -1,
    Aim = 0,
    Shoot = 1,
    TargetEliminations = 2,
    Teleports = 3,
    Enemies = 4,
    Popup = 5,
    Bomber = 6,
    EnemyTeleport = 7,
    EnemiesSecond = 8,
    WallSpawner = 9,
    Boss = 10,
    Win = 11,
};

} // namespace game
