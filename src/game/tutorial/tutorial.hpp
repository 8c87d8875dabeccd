#pragma once
#include "game/tutorial/tutorial_phase.hpp"
#include "runtime/runtime.hpp"

namespace game {

// The scripted tutorial level. It holds the one flag that outlives its scenes.
class Tutorial {
public:
    struct Flags {
        TutorialPhase startPhase = TutorialPhase::None;
    };
    // The phase at which the next tutorial scene starts: set by a loss, reset to None only
    // when a save slot is created. Survives scene changes for the whole run.
    static TutorialPhase& StartPhase() { return rg::CurrentSession<Flags>().startPhase; }
};

} // namespace game
