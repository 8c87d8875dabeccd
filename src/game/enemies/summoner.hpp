#pragma once
#include <vector>

#include "game/level/wave.hpp"
#include "runtime/component.hpp"

namespace game {

// One scripted summon: when it comes due (game seconds at enemy time 1 from the start of
// the script) and the wave it calls.
struct SummonerInfo {
    float absoluteTime = 0;
    SingleWave wave;
};

// One script: its summons.
struct SetSummonerInfo {
    std::vector<SummonerInfo> points;
};

// The level's table of summon scripts, one row per script; a Summon picks its row by Index.
class Summoner final : public rg::Component {
public:
    std::vector<SetSummonerInfo> set;
};

} // namespace game
