#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rg::web {

// What the page asks of the game. The page turns its address's query into arguments
// (`?scene=Level%20-%201&slot=Slot1` gives --scene "Level - 1" --slot Slot1).
struct WebOptions {
    std::string scene = "Demo";
    // "Slot1", "Slot2" or "Slot3": the save database is made and this slot loaded first, so
    // the scene plays and saves as from the menu. Empty: the scene alone, as on the desktop.
    std::string slot;
    // Each animation frame is exactly 1/60 s of game time, as in the headless runner, so a
    // frame number always shows the same picture (the browser test relies on it).
    bool fixedStep = false;
    // Frames stop after this one until the page lets them go on; 0: never.
    uint64_t stopAt = 0;
};

// False with the reason when an argument is unknown or its value is bad.
bool ParseWebOptions(const std::vector<std::string>& args, WebOptions& out, std::string& error);

} // namespace rg::web
