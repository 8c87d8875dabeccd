#pragma once
#include "runtime/routine.hpp"

namespace game {

// Things that can be healed over time (walls).
class IHealable {
public:
    virtual ~IHealable() = default;
    // Heals `hp` now and once per game second, `time` times in all.
    virtual void Heal(float hp, float time) = 0;

protected:
    virtual rg::Routine Healing(float hp, float time) = 0;
};

} // namespace game
