#pragma once
#include <string>

namespace rg {
class Runtime;
}

namespace game {

// The scene that makes the Database and goes on to the menu.
inline constexpr const char* kStartScene = "Start";

// For runs that begin somewhere other than the menu (the headless runner's --slot): the start
// scene is loaded unless a Database exists, then "Slot1", "Slot2" or "Slot3" is loaded as
// choosing it in the menu does (created, with its tutorial flag, when absent). False with the
// reason when the name is no slot's or the start scene gives no Database.
bool StartWithSlot(rg::Runtime& runtime, const std::string& slot, std::string& error);

} // namespace game
