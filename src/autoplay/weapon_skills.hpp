#pragma once
#include <string>
#include <vector>

#include "autoplay/strategy.hpp"

namespace autoplay {

// Uses the special ability of the weapon in hand when it is ready and the fight calls for
// it: a crowd on the screen, or an enemy near the portal.
class UseAbility final : public Strategy {
public:
    void Decide(const View& view, double now, Plan& plan) override;

private:
    double lastTap_ = -1e9;
};

// Chooses the weapon in hand among the two the bot took into the level (the names as the
// shop showed them; the level starts with the first, the rifle whose aim the bot knows).
// The second is taken for a crowd (four enemies on the screen) while the gold can pay its
// dearer shots, and the first comes back when the crowd is gone or the gold runs low. It
// remembers which one it holds from its own presses, as a player does.
class SwitchWeapons final : public Strategy {
public:
    explicit SwitchWeapons(std::vector<std::string> weapons) : weapons_(std::move(weapons)) {}
    void Decide(const View& view, double now, Plan& plan) override;
    int InHand() const { return inHand_; }

private:
    std::vector<std::string> weapons_;
    int inHand_ = 0;
    double lastSwitch_ = -1e9;
};

} // namespace autoplay
