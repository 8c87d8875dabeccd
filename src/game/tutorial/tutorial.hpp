#pragma once
#include "game/tutorial/tutorial_phase.hpp"
#include "runtime/runtime.hpp"

namespace game {

// The scripted tutorial level. It holds the flags that outlive its scenes.
class Tutorial {
public:
    struct Flags {
        TutorialPhase startPhase = TutorialPhase::None;
        bool isTutorialRunning = false;
    };
    // The phase at which the next tutorial scene starts: set by a loss, reset to None only
    // when a save slot is created. Survives scene changes for the whole run.
    static TutorialPhase& StartPhase() { return rg::CurrentSession<Flags>().startPhase; }
    // The tutorial is being played: set by the menu when it opens the tutorial, cleared on its
    // win and skip. Read by the pause menu and the weapon manager.
    static bool& IsTutorialRunning() { return rg::CurrentSession<Flags>().isTutorialRunning; }
};

} // namespace game
