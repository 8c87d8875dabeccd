/*
 * Records a newly created player as the current instance.
 */
#include "game/player/player.hpp"

#include "runtime/field_traits.hpp"

namespace game {

RG_REGISTER_TYPE(Player, "Player") {}

// Derived destructors call it, so even a pure one needs a body.
Player::~Player() = default;

void Player::OnCreate() {
    GetRuntime().GetInstances().Set(this);
}

} // namespace game
