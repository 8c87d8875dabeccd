/*
 * Lays out a small graph of linked nodes, has a path component draw it, and checks the dot objects
 * that appear as its children. SetUp builds the graph; Draw then adds a configured component under
 * a new object, and Dots reads the result back as sorted positions. The tests cover which links
 * get dots and where, how the spacing becomes even steps, and what is logged for bad settings.
 */
#include <algorithm>

#include "battlefield_fixture.hpp"
#include "game/battlefield/bridge.hpp"
#include "game/battlefield/path_dots.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace {

class PathDotsTest : public BattlefieldTest {
protected:
    // A -> B -> C -> D, the link out of C crossing a bridge, and a lever link A -> L.
    void SetUp() override {
        BattlefieldTest::SetUp();
        graph = Make("Nodes");
        game::Node* a = Under(MakeNode("A", {0, 0, 0}));
        game::Node* b = Under(MakeNode("B", {2, 0, 0}));
        game::Node* c = Under(MakeNode("C", {2, 1, 0}));
        game::Node* d = Under(MakeNode("D", {4, 1, 0}));
        game::Node* l = Under(MakeNode("L", {0, 1, 0}));
        a->nextNode = b;
        a->nextLeverNode = l;
        b->nextNode = c;
        c->nextNode = d;
        c->bridge = Make("Bridge")->AddComponent<game::Bridge>();
        dot = FrameSprite();
    }
    game::Node* Under(game::Node* node) {
        node->GetTransform().SetParent(&graph->GetTransform());
        return node;
    }
    // The object stays inactive until the fields are filled in, so the component is activated with
    // its nodes, sprite and spacing set. The dots are there when this returns; the tests read them
    // without running a frame.
    game::PathDots* Draw(float spacing) {
        rg::SceneObject* o = Make("Path");
        o->SetActive(false);
        auto* path = o->AddComponent<game::PathDots>();
        path->nodes = graph;
        path->sprite = dot;
        path->size = {0.3f, 0.3f};
        path->sortingOrder = -40;
        path->spacing = spacing;
        o->SetActive(true);
        return path;
    }
    std::vector<glm::vec2> Dots(const game::PathDots& path) const {
        std::vector<glm::vec2> out;
        for (rg::Transform* t : path.GetTransform().Children()) {
            EXPECT_EQ(t->Object().Name(), "Dot");
            auto* renderer = t->Object().GetComponent<rg::SpriteRenderer>();
            EXPECT_TRUE(renderer && renderer->GetSprite() == dot &&
                        renderer->Size() == glm::vec2(0.3f, 0.3f) && renderer->SortingOrder() == -40);
            out.emplace_back(t->Position());
        }
        // Sorting by x, then y makes the comparison independent of the order in which the links
        // were drawn.
        std::sort(out.begin(), out.end(),
                  [](glm::vec2 p, glm::vec2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
        return out;
    }

    rg::SceneObject* graph = nullptr;
    const rg::Sprite* dot = nullptr;
};

TEST_F(PathDotsTest, DotsFollowEveryLinkButTheBridgesOnceEach) {
    game::PathDots* path = Draw(0.5f);
    // A -> B in four steps, B -> C in two, A -> L in two; the shared nodes once; C -> D none.
    const std::vector<glm::vec2> expected = {{0, 0},    {0, 0.5f}, {0, 1},    {0.5f, 0}, {1, 0},
                                             {1.5f, 0}, {2, 0},    {2, 0.5f}, {2, 1}};
    EXPECT_EQ(Dots(*path), expected);
    // A -> B gives 5 dots, B -> C adds 2 and A -> L adds 2, as A and B already have theirs.
    EXPECT_EQ(path->dotCount, 9);
}

TEST_F(PathDotsTest, LinksAreSplitEvenlyAndBadSettingsAreReported) {
    // 0.8 units at most between dots: A -> B (2 units) in three steps of 2/3.
    std::vector<float> alongAB;
    for (glm::vec2 p : Dots(*Draw(0.8f)))
        if (p.y == 0) alongAB.push_back(p.x);
    // 2 / 0.8 = 2.5, rounded up to three steps, makes four dots with both ends. The other links
    // leave the line y = 0 at once, so the filter keeps this link alone.
    ASSERT_EQ(alongAB.size(), 4u);
    EXPECT_NEAR(alongAB[1], 2.0f / 3, 1e-5f);
    EXPECT_NEAR(alongAB[2], 4.0f / 3, 1e-5f);

    // 0 falls back to 0.5, hence the nine dots of the first test.
    game::PathDots* none = Draw(0);
    EXPECT_TRUE(runtime->Log().Contains("Path: PathDots spacing must be at least 0.05; using 0.5."));
    EXPECT_EQ(none->dotCount, 9);
    rg::SceneObject* o = Make("Lost");
    o->SetActive(false);
    o->AddComponent<game::PathDots>();
    o->SetActive(true);
    EXPECT_TRUE(runtime->Log().Contains("Lost: PathDots has no nodes to draw."));
}

} // namespace
