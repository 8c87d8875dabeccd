/*
 * Tests path nodes: what a node hides at its start, when it reports an obstacle, and how
 * ChangeNode relinks nodes. The tests build small graphs by hand and read them back through the
 * node's accessors after a frame or a change of active state.
 */
#include "battlefield_fixture.hpp"
#include "game/battlefield/change_node.hpp"
#include "game/battlefield/destroyable.hpp"
#include "runtime/render/sprite_renderer.hpp"

using game::ChangeNode;
using game::ChangingPair;
using game::Node;

class NodeTest : public BattlefieldTest {};

TEST_F(NodeTest, BeforeItsFirstFrameHidesTheMarkerAndTheArrow) {
    Node* node = MakeNode("N", {0, 0, 0});
    auto* marker = node->Object().AddComponent<rg::SpriteRenderer>();
    rg::SceneObject* arrow = Make("Arrow");
    // The arrow is only parented, not assigned; the node has to pick it up from its children.
    arrow->GetTransform().SetParent(&node->GetTransform());
    Frames(1);
    EXPECT_FALSE(marker->Enabled());
    EXPECT_FALSE(node->showMe);
    EXPECT_EQ(node->arrow, arrow);
    EXPECT_FALSE(arrow->ActiveSelf());
}

TEST_F(NodeTest, AnObstacleCountsOnlyWhileItsObjectIsActive) {
    Node* node = MakeNode("N", {0, 0, 0});
    EXPECT_EQ(node->Destroyable(), nullptr);
    auto* wall = Make("Wall")->AddComponent<game::Destroyable>();
    node->destroyable = wall;
    Frames(1);
    EXPECT_EQ(node->Destroyable(), wall);
    wall->Damage(1000, game::BulletEffect::None, 0); // dies and deactivates itself
    EXPECT_FALSE(wall->Object().ActiveSelf());
    // The pointer in the node is still set. The accessor checks the object's active state on each
    // call, so nobody has to clear it.
    EXPECT_EQ(node->Destroyable(), nullptr);
}

TEST_F(NodeTest, ChangeNodeRewiresEachPairWhenItsObjectIsDisabled) {
    Node* a = MakeNode("A", {0, 0, 0});
    Node* b = MakeNode("B", {1, 0, 0});
    Node* c = MakeNode("C", {2, 0, 0});
    Node* d = MakeNode("D", {3, 0, 0});
    a->nextNode = d;
    auto* holder = Make("Wall");
    auto* change = holder->AddComponent<ChangeNode>();
    // The last flag turns the link round: the first pair gives a -> b, replacing a -> d, and the
    // second gives d -> c. The third sets ForceRight on the node the link leads to, not on the one
    // it leaves.
    change->pair = {ChangingPair{a, b, true, false}, ChangingPair{c, d, true, true}};
    Frames(1);
    EXPECT_EQ(a->NextNode(), d); // nothing until disabled

    for (int round = 0; round < 2; ++round) { // applying twice gives the same graph
        holder->SetActive(false);
        EXPECT_EQ(a->NextNode(), b);
        EXPECT_TRUE(b->ForceRight()); // the node the new link points to
        EXPECT_EQ(d->NextNode(), c);  // reversed: changeNode -> node
        EXPECT_TRUE(c->ForceRight());
        EXPECT_FALSE(a->ForceRight());
        EXPECT_FALSE(d->ForceRight());
        holder->SetActive(true);
        EXPECT_EQ(a->NextNode(), b); // not undone
    }
}
