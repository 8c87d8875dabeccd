#pragma once
#include "game/tutorial/tutorial_phase.hpp"

namespace game {

// The scripted tutorial level. For now it holds the one static that outlives its scenes.
class Tutorial {
public:
    // The phase at which the next tutorial scene starts: set by a loss, reset to None only
    // when a save slot is created. Survives scene changes for the whole run.
    static inline TutorialPhase StartPhase = TutorialPhase::None;

    // Back to program start (tests make a fresh runtime each).
    static void ResetStatics() { StartPhase = TutorialPhase::None; }
};

} // namespace game
