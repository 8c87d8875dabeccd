#pragma once
#include <nlohmann/json.hpp>

namespace rg {

class Runtime;

// The frame, the game time and the time scale, and every scene object of every loaded scene:
// path, active flags, world pose and each component's registered fields (authored and
// run-time state) and reported values with their values now.
nlohmann::json DumpState(Runtime& runtime);

} // namespace rg
