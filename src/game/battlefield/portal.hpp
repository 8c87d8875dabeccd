#pragma once
#include "runtime/component.hpp"

namespace game {

// The goal of the enemies: the first object on the "Enemy" layer that touches its
// trigger loses the level (or the tutorial phase); then its collider goes off.
class Portal final : public rg::Component {
public:
    bool tutorialPortal = false; // authored

    bool Spent() const { return spent_; }

    void Start() override;
    void OnTriggerEnter(rg::Collider& other) override;

private:
    bool spent_ = false;
};

} // namespace game
