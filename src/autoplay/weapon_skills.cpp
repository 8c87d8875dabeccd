#include "autoplay/weapon_skills.hpp"

namespace autoplay {

namespace {
constexpr size_t kCrowd = 3;              // enemies on the screen that make a crowd
constexpr float kNearPortal = 10;         // world units of path left that call for the ability
constexpr double kSecondsBetweenTaps = 1; // one tap seen before the next
constexpr size_t kBigCrowd = 4;           // enemies on the screen for the second weapon
constexpr int kGoldReserve = 100;         // gold below which the second weapon is not used
constexpr double kSecondsBetweenSwitches = 3;
} // namespace

void UseAbility::Decide(const View& view, double now, Plan& plan) {
    if (!view.weapons.shown || !view.weapons.specialReady || plan.tapAt) return;
    if (now - lastTap_ < kSecondsBetweenTaps) return;
    const bool crowd = view.enemies.size() >= kCrowd;
    const bool near = plan.target && plan.target->toPortal < kNearPortal;
    if (!crowd && !near) return;
    lastTap_ = now;
    plan.tapAt = view.weapons.specialAt;
}

void SwitchWeapons::Decide(const View& view, double now, Plan& plan) {
    if (weapons_.size() < 2 || !view.weapons.shown || plan.tapAt || view.enemies.empty()) return;
    if (now - lastSwitch_ < kSecondsBetweenSwitches) return;
    const int want = view.enemies.size() >= kBigCrowd && view.gold >= kGoldReserve ? 1 : 0;
    if (want == inHand_) return;
    lastSwitch_ = now;
    inHand_ = want;
    plan.tapAt = view.weapons.switchAt;
}

} // namespace autoplay
