#include "autoplay/power_ups.hpp"

namespace autoplay {

namespace {
// World units of path left below which the leader matters more than any box.
constexpr float kLeaderTooNear = 9;
// Seconds between two taps on the button, so one tap is seen before the next.
constexpr double kSecondsBetweenTaps = 1;
} // namespace

void ShootBoxes::Decide(const View& view, double, Plan& plan) {
    if (view.boxes.empty()) return;
    if (plan.target && plan.target->toPortal < kLeaderTooNear) return;
    const Box* best = nullptr;
    for (const Box& b : view.boxes)
        if (!best || b.timeLeft < best->timeLeft) best = &b;
    plan.aimAt = best->screen;
    plan.target = nullptr; // no enemy to walk towards
}

void UsePowerUps::Decide(const View& view, double now, Plan& plan) {
    const PowerUpButton& button = view.powerUp;
    if (!button.shown || !button.holding || button.inUse || view.enemies.empty()) return;
    if (now - lastTap_ < kSecondsBetweenTaps) return;
    lastTap_ = now;
    plan.tapAt = button.screen;
}

} // namespace autoplay
