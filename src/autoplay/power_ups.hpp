#pragma once
#include "autoplay/strategy.hpp"

namespace autoplay {

// Shoots power-up boxes open while no enemy is near the portal: it aims at the box with the
// least time left instead of the leader, and keeps the character where it stands.
class ShootBoxes final : public Strategy {
public:
    void Decide(const View& view, double now, Plan& plan) override;
};

// Taps the power-up button when it shows a power-up that is not yet in use and there are
// enemies on the screen to use it on.
class UsePowerUps final : public Strategy {
public:
    void Decide(const View& view, double now, Plan& plan) override;

private:
    double lastTap_ = -1e9;
};

} // namespace autoplay
