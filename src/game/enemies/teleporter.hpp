#pragma once
#include <vector>

#include "runtime/component.hpp"

namespace game {

class Node;

// One scripted teleport: when it comes due (game seconds at enemy time 1 from the start of
// the script) and the node where the enemy reappears.
struct TeleportInfo {
    float absoluteTime = 0;
    Node* location = nullptr;
};

// One script: its teleports.
struct SetTeleportInfo {
    std::vector<TeleportInfo> points;
};

// The level's table of teleport scripts, one row per script; a Teleport picks its row by Index.
class Teleporter final : public rg::Component {
public:
    std::vector<SetTeleportInfo> set;
};

} // namespace game
