#pragma once
#include <vector>

#include "runtime/component.hpp"

namespace game {

// One scheduled buff of a route: when it comes due, counted in game seconds at enemy
// time 1 from the start of the route.
struct BuffInfo {
    float absoluteTime = 0;
};

// One route: its scheduled buffs.
struct SetBuffererInfo {
    std::vector<BuffInfo> points;
};

// The level's table of buff routes, one row per route; a Buff picks its row by Index.
class Bufferer final : public rg::Component {
public:
    std::vector<SetBuffererInfo> set;
};

} // namespace game
