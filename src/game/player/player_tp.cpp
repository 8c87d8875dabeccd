/*
 * Puts the character on a teleport spot and turns both it and the spot's own graphics towards the
 * node they face. SetPlayer moves the character first, because the torso angle is measured from
 * where it then stands. The occupied state is not stored here but read from the controller's
 * CurrentTP.
 */
#include "game/player/player_tp.hpp"

#include <cmath>

#include "game/animation/sprite_animator.hpp"
#include "game/battlefield/node.hpp"
#include "game/player/player_controller.hpp"
#include "runtime/field_traits.hpp"

namespace game {

RG_REGISTER_TYPE(PlayerTP, "PlayerTP") {
    type.Field("offset", &PlayerTP::offset)
        .Field("lookAt", &PlayerTP::lookAt)
        .Reported("hasPlayer", &PlayerTP::HasPlayer);
}

bool PlayerTP::HasPlayer() const {
    const PlayerController* pc = PlayerController::Instance();
    return pc && pc->CurrentTP == this;
}

void PlayerTP::Start() {
    if (auto* animator = Object().GetComponent<SpriteAnimator>())
        animator->Play(animator->GetAnimationByName("Idle"), nullptr);
    const float x = GetTransform().Position().x;
    const bool faceRight = lookAt ? x <= lookAt->GetTransform().Position().x : x <= 0;
    glm::vec3 scale = GetTransform().LocalScale();
    // Taking the absolute value first makes the result independent of the authored sign, so
    // running this again cannot flip the spot back.
    scale.x = faceRight ? std::abs(scale.x) : -std::abs(scale.x);
    GetTransform().SetLocalScale(scale);
}

void PlayerTP::SetPlayer(PlayerController* pc) {
    if (!pc) return;
    const glm::vec3 spot = GetTransform().Position();
    pc->GetTransform().SetPosition(spot + offset);
    pc->UpdateSource();
    if (!lookAt) {
        // A spot right of the scene's origin makes the character look left; no new angle.
        pc->FlipChar(spot.x > 0);
        return;
    }
    const glm::vec3 node = lookAt->GetTransform().Position();
    pc->FlipChar(spot.x > node.x);
    glm::vec2 d = glm::vec2(node - pc->GetTransform().Position());
    // With the node 3 units left of the character and 3 above it, d turns from (-3, 3) into (3,
    // 3). The angle is then 45 degrees instead of 135, and the mirroring points it left.
    if (spot.x > node.x) d.x = -d.x; // the character is mirrored
    constexpr float kDegrees = 57.29578f;
    pc->RotateTorso(std::atan2(d.y, d.x) * kDegrees);
}

} // namespace game
