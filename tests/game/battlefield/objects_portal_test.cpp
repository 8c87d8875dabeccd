/*
 * Tests ObjectsPortal windows, which take an enemy in at one place and let it out at another after
 * a delay. The fixture links an entrance at the origin to an exit at x = 6, whose goToNode starts
 * the path onwards. Most contacts are made by Touch(), which calls the trigger handler directly,
 * so an enemy can stand far away from the window; one test lets an enemy walk in and relies on
 * real collision. An enemy in transit is an inactive object, so the tests wait for ActiveSelf() to
 * change.
 */
#include "../enemies/enemy_fixture.hpp"
#include "game/battlefield/objects_portal.hpp"

using game::EnemyController;
using game::Node;
using game::ObjectsPortal;

class WindowTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        enemyLayer = 8;
        runtime->GetLayers().SetName(enemyLayer, "Enemy");
        exitNode = MakeNode("ExitNode", {7, -1, 0});
        exitNode->nextNode = MakeNode("AfterExit", {9, -1, 0});
        // The exit is made first because the entrance needs it as its target. A window with a null
        // target serves as an exit only.
        exit = MakeWindow("Exit", {6, 2, 0}, nullptr);
        exit->goToNode = exitNode;
        entrance = MakeWindow("Entrance", {0, 0, 0}, exit);
        entrance->delayTime = 1.5f;
    }
    ObjectsPortal* MakeWindow(const std::string& name, glm::vec3 at, ObjectsPortal* target) {
        auto* o = Make(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<rg::SpriteRenderer>();
        o->AddComponent<rg::BoxCollider2D>()->isTrigger = true;
        auto* w = o->AddComponent<ObjectsPortal>();
        w->target = target;
        // A bit mask with one bit per layer: layer 8 gives 1 << 8 = 256.
        w->tpAllowed = 1u << enemyLayer;
        return w;
    }
    // An enemy whose collider sits on a child, as the touching part.
    EnemyController* Walker(Node* from) {
        // The template is built on first use and shared by later walkers in the same test.
        if (!walker) walker = EnemyTemplate("walker");
        EnemyController* e = Spawn(walker, from);
        e->Object().SetLayer(enemyLayer);
        return e;
    }
    void Touch(ObjectsPortal* window, rg::SceneObject& who) {
        window->OnTriggerEnter(*who.GetComponentInChildren<rg::Collider>(true));
    }

    int enemyLayer = 8;
    const rg::Template* walker = nullptr;
    Node* exitNode = nullptr;
    ObjectsPortal* exit = nullptr;
    ObjectsPortal* entrance = nullptr;
};

TEST_F(WindowTest, ExitsAreSeeThroughAndIgnoreContacts) {
    Frames(1);
    // An alpha of 170 out of 255, about two thirds; the entrance stays opaque.
    EXPECT_NEAR(exit->Object().GetComponent<rg::SpriteRenderer>()->color.a, 170.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(entrance->Object().GetComponent<rg::SpriteRenderer>()->color.a, 1);
    Node* start = MakeNode("Start", {6, 2, 0});
    EnemyController* e = Walker(start);
    Touch(exit, e->Object());
    EXPECT_TRUE(e->Object().ActiveSelf());
    EXPECT_FALSE(exit->EnemyTeleporting());
}

TEST_F(WindowTest, AnEnemyComesOutAtTheExitAfterTheDelayAndWalksToItsNode) {
    Node* start = MakeNode("Start", {-5, 0, 0});
    start->nextNode = MakeNode("Beyond", {-9, 0, 0});
    EnemyController* e = Walker(start);
    Frames(1);
    // The enemy gets a second collider on a child, and the touch comes from that child.
    rg::SceneObject* part = Make("Arm");
    part->SetLayer(enemyLayer);
    part->AddComponent<rg::BoxCollider2D>();
    part->GetTransform().SetParent(&e->GetTransform());
    Touch(entrance, *part); // the whole enemy goes, not just the part
    EXPECT_FALSE(e->Object().ActiveSelf());
    EXPECT_TRUE(exit->EnemyTeleporting());
    int frames = FramesUntil([&] { return e->Object().ActiveSelf(); });
    // The entrance's 1.5 s delay is 90 frames.
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_FALSE(exit->EnemyTeleporting());
    // The two coordinates have different sources: x = 6 is the exit window's, while y = -1 is the
    // exit node's and not the window's 2. The enemy comes out level with its path.
    EXPECT_FLOAT_EQ(Pos(e).x, 6);
    EXPECT_NEAR(Pos(e).y, -1, 1e-5);
    EXPECT_EQ(e->NextNodeTarget(), exitNode);
    Frames(10);
    EXPECT_GT(Pos(e).x, 6.0f); // walking on towards the exit node's next node
}

TEST_F(WindowTest, ObjectsOutsideTheAllowedLayersPassUnaffected) {
    rg::SceneObject* bullet = Make("Bullet");
    // Layer 3 is bit 8 in the mask, and 8 & 256 is 0, so the entrance leaves the bullet alone.
    bullet->SetLayer(3);
    bullet->AddComponent<rg::BoxCollider2D>();
    Frames(1);
    Touch(entrance, *bullet);
    EXPECT_TRUE(bullet->ActiveSelf());
    EXPECT_FALSE(exit->EnemyTeleporting());
}

TEST_F(WindowTest, TwoEnemiesInTransitEachComeOutAfterTheirOwnDelay) {
    Node* start = MakeNode("Start", {-5, 0, 0});
    EnemyController* first = Walker(start);
    EnemyController* second = Walker(start);
    Frames(1);
    Touch(entrance, first->Object());
    Frames(30);
    Touch(entrance, second->Object());
    int firstOut = FramesUntil([&] { return first->Object().ActiveSelf(); });
    EXPECT_FALSE(second->Object().ActiveSelf());
    // The second enemy is still on its way here, so a false flag does not mean that nobody is in
    // transit.
    EXPECT_FALSE(exit->EnemyTeleporting()); // tracks the most recent transit only
    int secondOut = FramesUntil([&] { return second->Object().ActiveSelf(); });
    // The first is due 90 frames after its touch, 30 of which have passed. The second, touched 30
    // frames later, follows 30 frames after it.
    EXPECT_NEAR(firstOut, 60, 1);
    EXPECT_NEAR(secondOut, 30, 1);
}

TEST_F(WindowTest, AnEnemyWalkingIntoTheEntranceIsCarriedByTheTriggerContact) {
    Node* start = MakeNode("Start", {-2, 0, 0});
    start->nextNode = MakeNode("PastTheWindow", {3, 0, 0});
    EnemyController* e = Walker(start);
    int frames = FramesUntil([&] { return !e->Object().ActiveSelf(); });
    // The enemy starts at x = -2 and the boxes meet when the centres are 0.5 + 0.5 = 1 apart, at x
    // = -1. Sixty frames for that unit mean a walking speed of about 1 unit per second.
    EXPECT_NEAR(frames, 60, 3); // the 1x1 boxes touch after 1 unit
    EXPECT_TRUE(exit->EnemyTeleporting());
    FramesUntil([&] { return e->Object().ActiveSelf(); });
    EXPECT_EQ(e->NextNodeTarget(), exitNode);
}

TEST_F(WindowTest, TeleportPlacesAnObject) {
    rg::SceneObject* o = Make("Thing");
    ObjectsPortal::Teleport(o->GetTransform(), {1, 2, 3});
    EXPECT_TRUE(VectorsEqual(o->GetTransform().Position(), {1, 2, 3}));
}
