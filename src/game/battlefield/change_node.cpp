/*
 * Relinks path nodes when the object holding the component is disabled, one pair after another; a
 * pair missing a node is logged and the others still apply.
 */
#include "game/battlefield/change_node.hpp"

#include "game/battlefield/node.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(ChangingPair, "ChangingPair") {
    type.Field("node", &ChangingPair::node)
        .Field("changeNode", &ChangingPair::changeNode)
        .Field("forceRight", &ChangingPair::forceRight)
        .Field("reverese", &ChangingPair::reverese);
}

RG_REGISTER_TYPE(ChangeNode, "ChangeNode") {
    type.Field("pair", &ChangeNode::pair).Field("callback", &ChangeNode::callback);
}

void ChangeNode::OnDisable() {
    if (callback == ChangeNodeCallback::WhenDisabled) Rewire();
}

void ChangeNode::Rewire() {
    for (const ChangingPair& p : pair) {
        if (!p.node || !p.changeNode) {
            GetRuntime().Log().Error(Object().Name() + ": ChangeNode pair without both nodes; skipped.");
            continue;
        }
        Node* from = p.reverese ? p.changeNode : p.node;
        Node* to = p.reverese ? p.node : p.changeNode;
        from->ChangeNextNode(to);
        // Set on the node the link enters, which is node itself when reverese is on; a false value
        // is passed on too.
        to->SetForceRight(p.forceRight);
    }
}

} // namespace game
