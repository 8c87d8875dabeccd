#pragma once
#include "runtime/component.hpp"

namespace rg {
class SceneObject;
}

namespace game {

class Lever;
class Bridge;
class Destroyable;

// One node of a level's authored path graph. Enemies walk from node to node in
// straight lines; a node may hold a wall, a bridge or a lever that stops them.
class Node final : public rg::Component {
public:
    Node* nextNode = nullptr;
    Node* nextLeverNode = nullptr;
    bool forceRight = false;
    game::Lever* lever = nullptr;
    game::Destroyable* destroyable = nullptr;
    game::Bridge* bridge = nullptr;
    bool showMe = true;
    rg::SceneObject* arrow = nullptr;

    Node* NextNode() const { return nextNode; }
    Node* NextLeverNode() const { return nextLeverNode; }
    game::Lever* Lever() const { return lever; }
    game::Bridge* Bridge() const { return bridge; }
    // The obstacle, but only while its scene object is itself active: a wall that died
    // and was deactivated stops blocking at once.
    game::Destroyable* Destroyable() const;
    bool ForceRight() const { return forceRight; }
    void SetForceRight(bool value) { forceRight = value; }
    void ChangeNextNode(Node* next) { nextNode = next; }

    void Start() override;
};

} // namespace game
