/*
 * Publishes a path node's links and obstacles to the runtime, reports its obstacle only while that
 * obstacle is active, and at Start hides the marker and the arrow that make the graph visible.
 */
#include "game/battlefield/node.hpp"

#include "game/battlefield/bridge.hpp"
#include "game/battlefield/destroyable.hpp"
#include "game/battlefield/lever.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace game {

RG_REGISTER_TYPE(Node, "Node") {
    type.Field("nextNode", &Node::nextNode)
        .Field("nextLeverNode", &Node::nextLeverNode)
        .Field("forceRight", &Node::forceRight)
        .Field("lever", &Node::lever)
        .Field("destroyable", &Node::destroyable)
        .Field("bridge", &Node::bridge)
        .Field("showMe", &Node::showMe)
        .State("arrow", &Node::arrow);
}

game::Destroyable* Node::Destroyable() const {
    if (destroyable && destroyable->Object().ActiveSelf()) return destroyable;
    return nullptr;
}

void Node::Start() {
    // The marker and the link arrow are authoring aids only.
    if (auto* marker = Object().GetComponent<rg::SpriteRenderer>()) marker->SetEnabled(false);
    showMe = false;
    // The arrow is found by position, not by name: the first child is the one switched off, so no
    // other child may be placed ahead of it.
    if (rg::Transform* first = GetTransform().Child(0)) {
        arrow = &first->Object();
        if (arrow->ActiveSelf()) arrow->SetActive(false);
    }
}

} // namespace game
