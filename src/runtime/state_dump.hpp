#pragma once
#include <nlohmann/json.hpp>

namespace rg {

class Runtime;

// Every scene object of every loaded scene: path, active flags, world pose and each
// component's registered fields (authored and run-time state) with their values now.
nlohmann::json DumpState(Runtime& runtime);

} // namespace rg
