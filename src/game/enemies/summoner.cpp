/*
 * Registers the summon table's three types with the runtime, field by field, from the whole set
 * down to one timed wave.
 */
#include "game/enemies/summoner.hpp"

#include "runtime/field_traits.hpp"

namespace game {

RG_REGISTER_TYPE(SummonerInfo, "SummonerInfo") {
    type.Field("absoluteTime", &SummonerInfo::absoluteTime).Field("wave", &SummonerInfo::wave);
}

RG_REGISTER_TYPE(SetSummonerInfo, "SetSummonerInfo") {
    type.Field("points", &SetSummonerInfo::points);
}

RG_REGISTER_TYPE(Summoner, "Summoner") {
    type.Field("set", &Summoner::set);
}

} // namespace game
