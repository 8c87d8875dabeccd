// Rangers (casting at obstacles in line), shooters (standing off and firing) and the enemy
// projectiles they fire.
//   rangers       target in line, turning away, bridges, melee at the obstacle, hits, windows
//   shooters      the stand-off and the firing interval at two enemy times
//   projectiles   facing, flying on past what cannot be hurt, leaving the screen
#include "game/battlefield/bridge.hpp"
#include "game/battlefield/objects_portal.hpp"
#include "game/enemies/ranger_controller.hpp"
#include "game/enemies/shooter_controller.hpp"
#include "enemy_kinds_fixture.hpp"

using game::BulletEffect;
using game::EnemyProjectile;
using game::RangerController;
using game::ShooterController;

class RangedTest : public SpecialEnemyTest {
protected:
    void SetUp() override {
        SpecialEnemyTest::SetUp();
        MakeCamera();
        MakeSounds();
        shot = ProjectileTemplate();
    }
    // A corridor along y 0 from x 0 to an obstacle of health 1000 on the node at `wallX`.
    game::Node* Corridor(float wallX) {
        game::Node* start = MakeNode("Start", {0, 0, 0});
        wallNode = MakeNode("WallNode", {wallX, 0, 0});
        start->nextNode = wallNode;
        wallNode->nextNode = MakeNode("After", {wallX + 4, 0, 0});
        wall = Obstacle({wallX + 0.3f, 0, 0}, 1000);
        wallNode->destroyable = wall;
        Frames(1);
        return start;
    }
    // A ranger of speed `speed` casting 1 s, its shots of 5 leaving from 0.3 ahead of it.
    RangerController* Ranger(game::Node* at, float speed = 0.5f) {
        rg::SceneObject* root =
            Body("ranger", {Sequence("Cast", 2, 10, true), Sequence("FinishCast", 2, 10)});
        rg::SceneObject* muzzle = Prototype("ShotPos", root);
        muzzle->GetTransform().SetLocalPosition({0.3f, 0, 0});
        auto* r = Controller<RangerController>(root, speed);
        r->shotPos = muzzle;
        r->allowedHit = 1; // Default
        r->castEffect = shot;
        r->timeCastAfterHit = 5;
        return SpawnAs<RangerController>(Finish(root), at);
    }
    ShooterController* Shooter(game::Node* at) {
        rg::SceneObject* root = Body("shooter");
        Prototype("ShotPos", root)->GetTransform().SetLocalPosition({0.3f, 0, 0});
        auto* s = Controller<ShooterController>(root, 2);
        s->projectile = shot;
        s->projectileSpeed = 5;
        s->offsetMin = 1;
        s->offsetMax = 2;
        s->allowedHit = 1;
        return SpawnAs<ShooterController>(Finish(root), at);
    }
    std::vector<EnemyProjectile*> Flying() const {
        std::vector<EnemyProjectile*> out;
        for (EnemyProjectile* p : Live<EnemyProjectile>())
            if (p->IsMoving()) out.push_back(p);
        return out;
    }

    const rg::Template* shot = nullptr;
    game::Node* wallNode = nullptr;
    game::Destroyable* wall = nullptr;
};

// ---------------------------------------------------------------- rangers

TEST_F(RangedTest, ARangerInLineCastsFiresAndWaitsForItsShotToLeave) {
    MakeLevel();
    RangerController* r = Ranger(Corridor(4));
    const int pause = FramesUntil([r] { return r->CurrentlyCasting(); });
    EXPECT_GE(pause, 29);
    EXPECT_LE(pause, 61);
    EXPECT_EQ(Playing(r), "Cast");
    EXPECT_NEAR(FramesUntil([r] { return Playing(r) == "FinishCast"; }), 60, 2);
    EXPECT_FALSE(CastBarShown(r));
    // The shot leaves when "FinishCast" (0.2 s) has played.
    EXPECT_NEAR(FramesUntil([this] { return !Live<EnemyProjectile>().empty(); }), 12, 2);
    ASSERT_EQ(Live<EnemyProjectile>().size(), 1u);
    EnemyProjectile* p = Live<EnemyProjectile>().front();
    EXPECT_FALSE(p->IsMoving()); // its "Start" plays
    EXPECT_NEAR(Pos(p).x, Pos(r).x + 0.3f, 0.01f);
    const glm::vec3 standing = Pos(r);
    Frames(6);
    EXPECT_TRUE(VectorsEqual(Pos(r), standing)); // until its shot has left
    FramesUntil([p] { return p->IsMoving(); });
    Frames(3);
    EXPECT_GT(Pos(r).x, standing.x);
    FramesUntil([this] { return wall->CurrentHealth() < 1000; });
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 995); // its rangeDamage, once
    EXPECT_FALSE(p->IsMoving());
    EXPECT_EQ(p->animator->PlayingAnimation()->name, "Death");
    Frames(20);
    EXPECT_FALSE(p->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 995);
    // The loop goes on; a hit during a cast restarts it at once, with its own random pause.
    FramesUntil([r] { return r->CurrentlyCasting(); });
    Frames(10);
    r->Damage(1, BulletEffect::None, 0);
    EXPECT_FALSE(r->CurrentlyCasting());
    const int again = FramesUntil([r] { return r->CurrentlyCasting(); });
    EXPECT_GE(again, 29);
    EXPECT_LE(again, 61);
}

TEST_F(RangedTest, APathTurningAwayBreaksTheFirstCastAndNothingRestartsTheLoop) {
    MakeLevel();
    game::Node* start = MakeNode("Start", {0, 0, 0});
    game::Node* up = MakeNode("Up", {0, 3, 0});
    wallNode = MakeNode("WallNode", {3, 3.5f, 0});
    start->nextNode = up;
    up->nextNode = wallNode;
    wallNode->nextNode = MakeNode("After", {8, 3.5f, 0});
    wall = Obstacle({3.3f, 3.5f, 0}, 1000);
    wallNode->destroyable = wall;
    RangerController* r = Ranger(start, 1);
    EXPECT_TRUE(r->IsRunning(r->startCasting));
    Frames(62); // after the first pause the cast finds no target and ends the loop
    EXPECT_FALSE(r->IsRunning(r->startCasting));
    EXPECT_FALSE(r->CurrentlyCasting());
    // It reaches the wall and strikes it in melee; a hit outside a cast restarts nothing.
    r->Damage(1, BulletEffect::None, 0);
    EXPECT_EQ(FramesUntil([r] { return r->CurrentlyCasting(); }, 8 * 60), -1);
    EXPECT_FALSE(r->IsRunning(r->startCasting));
    EXPECT_TRUE(r->IsAttacking());
    EXPECT_LT(wall->CurrentHealth(), 1000);
    EXPECT_TRUE(Live<EnemyProjectile>().empty());
}

TEST_F(RangedTest, ABridgeHidesTheObstacleUntilTheRangerHasCrossedIt) {
    MakeLevel();
    game::Node* start = Corridor(8);
    game::Node* bridgeNode = MakeNode("BridgeNode", {1, 0, 0});
    start->nextNode = bridgeNode;
    bridgeNode->nextNode = wallNode;
    auto* planks = Make("Bridge");
    planks->AddComponent<rg::SpriteRenderer>()->size = {1, 2};
    auto* bridge = planks->AddComponent<game::Bridge>();
    bridge->targetDown = 1;
    bridge->downPerSecond = 10;
    bridgeNode->bridge = bridge;
    RangerController* r = Ranger(start, 1);
    Frames(4 * 60);
    EXPECT_TRUE(r->reachedNode); // waiting at the bridge, no target
    EXPECT_FALSE(r->CurrentlyCasting());
    EXPECT_TRUE(Live<EnemyProjectile>().empty());
    bridge->OnLeverDown();
    // Crossing restarts the loop, and the obstacle is in line again.
    EXPECT_GT(FramesUntil([this] { return !Flying().empty(); }, 5 * 60), 0);
}

TEST_F(RangedTest, ARangerComingOutOfAWindowCastsAgain) {
    MakeLevel();
    game::Node* start = MakeNode("Start", {0, 0, 0});
    start->nextNode = MakeNode("Up", {0, 3, 0}); // no obstacle: the first cast breaks off
    game::Node* exitNode = Corridor(8);
    auto* window = Make("Exit")->AddComponent<game::ObjectsPortal>();
    window->goToNode = exitNode->NextNode();
    auto* entrance = Make("Entrance")->AddComponent<game::ObjectsPortal>();
    entrance->target = window;
    entrance->tpAllowed = 1u << runtime->GetLayers().NameToLayer("Enemy");
    RangerController* r = Ranger(start);
    Frames(62);
    ASSERT_FALSE(r->IsRunning(r->startCasting));
    entrance->OnTriggerEnter(*r->colliders.front());
    Frames(2);
    EXPECT_TRUE(r->Object().ActiveSelf());
    EXPECT_GT(FramesUntil([r] { return r->CurrentlyCasting(); }, 90), 0);
}

// ---------------------------------------------------------------- shooters

class ShooterTimeTest : public RangedTest, public ::testing::WithParamInterface<float> {};

TEST_P(ShooterTimeTest, StandsOffOnATenthsGridAndFiresOncePerIntervalAfterEachAttack) {
    const float enemyTime = GetParam();
    MakeLevel(enemyTime);
    ShooterController* s = Shooter(Corridor(6));
    FramesUntil([s] { return s->IsAttacking(); });
    Frames(30);
    const float standOff = Pos(wallNode).x - Pos(s).x;
    EXPECT_GE(standOff, 1 - 1e-4f);
    EXPECT_LE(standOff, 2 + 1e-4f);
    EXPECT_NEAR(standOff * 10, std::round(standOff * 10), 1e-3f);
    EXPECT_FLOAT_EQ(s->tempOffset, standOff);
    // Each shot: the 0.3 s attack animation, then the interval over the enemy time.
    std::vector<int> shots;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        const size_t before = Flying().size();
        Frames(1);
        if (Flying().size() > before) shots.push_back(frame);
    }
    ASSERT_GE(shots.size(), 3u);
    const int interval = int(std::lround((0.3f + 1 / enemyTime) * 60));
    EXPECT_NEAR(shots[2] - shots[1], interval, 2);
    // The flight is not slowed by the enemy time.
    FramesUntil([this] { return Flying().empty(); });
    FramesUntil([this] { return !Flying().empty(); });
    EnemyProjectile* p = Flying().front();
    const float x = Pos(p).x;
    Frames(6);
    EXPECT_NEAR(Pos(p).x - x, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(p->damage, 10);
}

INSTANTIATE_TEST_SUITE_P(EnemyTimes, ShooterTimeTest, ::testing::Values(1.0f, 0.5f));

// ---------------------------------------------------------------- projectiles

TEST_F(RangedTest, AShotFacesItsFlightWithoutTurningUpsideDown) {
    const struct {
        glm::vec3 direction;
        bool right;
        glm::vec3 up;
    } cases[] = {{{-1, 0, 0}, false, {0, 1, 0}},
                 {{0.8660254f, 0.5f, 0}, true, {-0.5f, 0.8660254f, 0}},
                 {{-0.8660254f, 0.5f, 0}, false, {0.5f, 0.8660254f, 0}}};
    for (const auto& c : cases) {
        auto* p = runtime->GetPool().Spawn(*shot, {0, 0, 0})->GetComponent<EnemyProjectile>();
        p->Set(c.direction, 1, 1, 0);
        for (int frame = 0; frame < 20; ++frame) {
            Frames(1);
            EXPECT_EQ(p->isLookingRight, c.right);
            EXPECT_TRUE(VectorsEqual(p->GetTransform().Right(), c.direction)) << frame;
            EXPECT_NEAR(glm::distance(p->GetTransform().Up(), c.up), 0, 1e-4f) << frame;
        }
        runtime->GetPool().Despawn(&p->Object());
    }
}

TEST_F(RangedTest, AShotFliesPastWhatCannotBeHurtAndEndsBeyondTheScreen) {
    MakeLevel();
    auto* post = Make("Post");
    post->GetTransform().SetPosition({3, 0, 0});
    post->AddComponent<rg::BoxCollider2D>();
    shot->Root().GetComponent<EnemyProjectile>()->impactSound = Clip("sounds/thud.wav");
    auto* p = runtime->GetPool().Spawn(*shot, {0, 0, 0})->GetComponent<EnemyProjectile>();
    p->Set({1, 0, 0}, 10, 5, 1);
    Frames(40);
    EXPECT_TRUE(p->IsMoving());
    EXPECT_GT(Pos(p).x, 3);
    EXPECT_TRUE(OneShots().empty());
    const int frames = FramesUntil([p] { return !p->IsMoving(); });
    EXPECT_NEAR(Pos(p).x, 16.0f / 9.0f * 6, 0.2f); // the visible rectangle's edge
    EXPECT_GT(frames, 0);
    EXPECT_EQ(OneShots(), std::vector<std::string>{"sounds/thud.wav"});
    EXPECT_EQ(p->animator->PlayingAnimation()->name, "Death");
    Frames(19);
    EXPECT_FALSE(p->Object().ActiveSelf());
    EXPECT_EQ(runtime->GetPool().FreeCount(*shot), 1u);
}
