#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace game {

class Node;
class PlayerController;

// A teleport spot: a scene object with a 2D collider on the layer "PlayerTP" where the
// character can stand. Putting the character on it moves, mirrors and turns it at once,
// towards the path node it faces from here.
class PlayerTP final : public rg::Component {
public:
    // --- authored ---
    glm::vec3 offset{0, 0, 0}; // where the character stands, from the spot's position
    Node* lookAt = nullptr;    // the node the character faces from here (its position only)

    // Whether the character stands here (PlayerController::CurrentTP).
    bool HasPlayer() const;
    // Puts the character on this spot; the controller records the new spot itself.
    void SetPlayer(PlayerController* pc);

    // Plays "Idle" and mirrors the spot's own graphics towards what it faces.
    void Start() override;
};

} // namespace game
