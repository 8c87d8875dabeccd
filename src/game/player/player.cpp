#include "game/player/player.hpp"

#include "runtime/field_traits.hpp"

namespace game {

RG_REGISTER_TYPE(Player, "Player") {}

Player::~Player() = default;

void Player::OnCreate() {
    originalInstance_ = this;
}

void Player::OnDestroy() {
    if (originalInstance_ == this) originalInstance_ = nullptr;
}

} // namespace game
