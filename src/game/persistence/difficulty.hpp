#pragma once
#include <cstdint>

#include "runtime/enum_names.hpp"

namespace game {

enum class DifficultyState : int32_t { Normal = 0, Hard = 1, Crazy = 2 };

// One authored difficulty; a save slot chooses one by index (Database::GetCurrentDifficulty).
struct Difficulty {
    DifficultyState state = DifficultyState::Normal;
    // Enemies multiply their health and damage by it once, when first initialised.
    float multiplier = 1;
};

} // namespace game

RG_ENUM_NAMES(game::DifficultyState, {"Normal", game::DifficultyState::Normal},
              {"Hard", game::DifficultyState::Hard}, {"Crazy", game::DifficultyState::Crazy})
