#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "runtime/component.hpp"
#include "runtime/routine.hpp"

namespace rg {
class Transform;
}

namespace game {

class Node;

// A window: an entrance (with a target) sends objects of allowed layers to its target
// after `delayTime`; they come out at the target's x and its exit node's height.
class ObjectsPortal final : public rg::Component {
public:
    // --- authored ---
    uint32_t tpAllowed = 0; // layer mask
    ObjectsPortal* target = nullptr;
    float delayTime = 0; // game seconds
    Node* goToNode = nullptr;
    // --- run time ---
    bool started = false;
    bool enemyTeleporting = false;

    bool EnemyTeleporting() const { return enemyTeleporting; }

    static void Teleport(rg::Transform& obj, glm::vec3 pos);

    void Start() override;
    void OnTriggerEnter(rg::Collider& other) override;

private:
    rg::Routine Transit(rg::SceneObject* obj, float delay);
};

} // namespace game
