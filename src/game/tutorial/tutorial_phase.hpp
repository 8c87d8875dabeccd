/*
 * Defines the phases of the tutorial script and the names used to log them. The numbers matter:
 * the main routine counts from Aim up to Win and casts each number to a phase, so the values must
 * stay contiguous and in script order.
 */
#pragma once
#include <cstdint>

#include "runtime/enum_names.hpp"

namespace game {

// The steps of the tutorial script, in the order the script enters them (Shoot is never entered).
enum class TutorialPhase : int32_t {
    // Lies below Aim, so the counting loop never reaches it; it stands for a start with the
    // greeting.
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

RG_ENUM_NAMES(game::TutorialPhase, {"None", game::TutorialPhase::None}, {"Aim", game::TutorialPhase::Aim},
              {"Shoot", game::TutorialPhase::Shoot},
              {"TargetEliminations", game::TutorialPhase::TargetEliminations},
              {"Teleports", game::TutorialPhase::Teleports}, {"Enemies", game::TutorialPhase::Enemies},
              {"Popup", game::TutorialPhase::Popup}, {"Bomber", game::TutorialPhase::Bomber},
              {"EnemyTeleport", game::TutorialPhase::EnemyTeleport},
              {"EnemiesSecond", game::TutorialPhase::EnemiesSecond},
              {"WallSpawner", game::TutorialPhase::WallSpawner}, {"Boss", game::TutorialPhase::Boss},
              {"Win", game::TutorialPhase::Win})
