/*
 * Sends enemies into a trigger collider at x = 3 and counts how often the level is reported lost.
 * SetUp builds the level, the portal and a two-node route to it; Walker puts an enemy on that
 * route, and Losses counts the matching analytics events. The tests check that one touch decides
 * the level and switches the collider off, and that objects on layers 0 and 3 do not count.
 */
#include <algorithm>

#include "../enemies/enemy_fixture.hpp"
#include "game/battlefield/portal.hpp"
#include "runtime/analytics/analytics.hpp"

using game::EnemyController;
using game::Node;
using game::Portal;

// The portal at x = 3; enemies walk into it from the left.
class PortalTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        runtime->GetLayers().SetName(8, "Enemy");
        level = MakeLevel();
        level->SetTotalEnemiesAmount(10);
        auto* o = Make("Portal");
        o->GetTransform().SetPosition({3, 0, 0});
        o->AddComponent<rg::SpriteRenderer>();
        o->AddComponent<game::SpriteAnimator>()->animations = {Sequence("Idle", 2, 10, true)};
        collider = o->AddComponent<rg::BoxCollider2D>();
        collider->isTrigger = true;
        portal = o->AddComponent<Portal>();
        start = MakeNode("Start", {0, 0, 0});
        start->nextNode = MakeNode("Goal", {3, 0, 0});
        walker = EnemyTemplate("walker", 2);
    }
    // The layer has to be 8, the number SetUp named "Enemy", for the portal to react.
    EnemyController* Walker(glm::vec3 at) {
        EnemyController* e = Spawn(walker, start);
        e->Object().SetLayer(8);
        e->GetTransform().SetPosition(at);
        return e;
    }
    long Losses() const {
        const auto& events = runtime->Service<rg::Analytics>().Events();
        return std::count(events.begin(), events.end(), "level1_lost");
    }

    game::LevelManager* level = nullptr;
    rg::BoxCollider2D* collider = nullptr;
    Portal* portal = nullptr;
    Node* start = nullptr;
    const rg::Template* walker = nullptr;
};

TEST_F(PortalTest, TheFirstEnemyToTouchItLosesTheLevelAndLaterOnesCauseNothing) {
    Frames(1);
    EXPECT_EQ(portal->Object().GetComponent<game::SpriteAnimator>()->PlayingAnimation()->name, "Idle");
    Walker({0, 0.5f, 0});
    Walker({0, -0.5f, 0}); // both arrive in the same step
    Frames(90);
    EXPECT_EQ(Losses(), 1);
    EXPECT_TRUE(level->IsPaused());
    EXPECT_FALSE(collider->Enabled());
    // The loss left the level paused. It is resumed so that the third enemy is tried against the
    // portal in a running level.
    level->Pause(false);
    Walker({0, 0, 0});
    Frames(120);
    EXPECT_EQ(Losses(), 1);
}

TEST_F(PortalTest, OnlyObjectsOnTheEnemyLayerCount) {
    rg::SceneObject* bullet = Make("Bullet");
    bullet->SetLayer(3);
    bullet->AddComponent<rg::BoxCollider2D>();
    bullet->GetTransform().SetPosition({3, 0, 0});
    // This enemy differs from those of the first test in its layer alone, so the layer is what
    // keeps the level from being lost.
    EnemyController* untagged = Walker({0, 0, 0});
    untagged->Object().SetLayer(0);
    Frames(120);
    EXPECT_EQ(Losses(), 0);
    EXPECT_TRUE(collider->Enabled());
}
