#pragma once
#include "autoplay/strategy.hpp"

namespace autoplay {

// Aims at the enemy closest to the portal along its path, leading it by its speed over the
// bullet's flight time, and fires.
class AimAtLeader final : public Strategy {
public:
    // World units a second the bullets fly (the default gun's); the lead is worked out from it.
    explicit AimAtLeader(float bulletSpeed = 16) : bulletSpeed_(bulletSpeed) {}
    void Decide(const View& view, double now, Plan& plan) override;

private:
    float bulletSpeed_;
};

// Moves to the teleport spot nearest the target when it is clearly nearer than the one the
// character stands on, at most every few seconds.
class MoveToBestSpot final : public Strategy {
public:
    void Decide(const View& view, double now, Plan& plan) override;

private:
    double lastMove_ = -1e9;
};

} // namespace autoplay
