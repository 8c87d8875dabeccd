// Buffers (a cast loop that buffs the enemies in their area) and buff routes (scripted
// channels that do the same).
#include "game/enemies/buff.hpp"
#include "game/enemies/buffer_controller.hpp"
#include "enemy_kinds_fixture.hpp"

using game::BufferController;
using game::BulletEffect;
using game::EnemyController;

// Places three unlinked nodes at x 0, 1 and 6. A buff area of radius 2 around `here` takes in
// `near` but not `far`, so the spawn node alone decides whether an enemy can be buffed. A test
// that needs walking links the nodes itself, before it spawns.
class BufferTest : public SpecialEnemyTest {
protected:
    void SetUp() override {
        SpecialEnemyTest::SetUp();
        here = MakeNode("Here", {0, 0, 0});
        near = MakeNode("Near", {1, 0, 0});
        far = MakeNode("Far", {6, 0, 0});
    }
    // A buffer with the default values, standing at `here` with an area of radius 2.
    BufferController* Buffer() {
        // The controller keeps its defaults, and the tests rely on them: a random pause of 0.5 to
        // 1 s, a cast of 1 s, and a buff of 1.3 for 2 s. At 60 frames a second that is 30 to 60,
        // 60 and 120 frames.
        rg::SceneObject* root = Body("buffer", {Sequence("Cast", 2, 10, true)});
        AddBuffArea(root, 2);
        Controller<BufferController>(root);
        return SpawnAs<BufferController>(Finish(root), here);
    }
    // Frames until the buffer's next cast begins.
    int UntilCast(BufferController* b) {
        return FramesUntil([b] { return b->CurrentlyCasting(); });
    }

    game::Node* here = nullptr;
    game::Node* near = nullptr;
    game::Node* far = nullptr;
};

TEST_F(BufferTest, CastsAfterItsPauseAndBuffsTheEnemiesInItsArea) {
    MakeLevel();
    const rg::Template* walker = Walker();
    EnemyController* inside = Spawn(walker, near);
    EnemyController* busy = Spawn(walker, near);
    EnemyController* outside = Spawn(walker, far);
    BufferController* b = Buffer();
    busy->Buff(10, 2, nullptr); // already buffed: keeps its own
    for (int cast = 0; cast < 2; ++cast) {
        // In the second round this count starts when the first buff runs out. The buffer therefore
        // has to sit out the 120 frames of its buff before its random pause begins; a cast started
        // earlier would fall below the 29.
        const int pause = UntilCast(b);
        EXPECT_GE(pause, 29);
        EXPECT_LE(pause, 61);
        EXPECT_TRUE(CastBarShown(b));
        EXPECT_EQ(Playing(b), "Cast");
        Frames(30);
        EXPECT_NEAR(CastFill(b), 0.5f, 0.04f); // the first frame of the cast counts
        EXPECT_NEAR(FramesUntil([b] { return !b->CurrentlyCasting(); }), 30, 2);
        EXPECT_FALSE(CastBarShown(b));
        EXPECT_TRUE(inside->Buffed());
        // A buff multiplies speed and divides attackRate, so from 1 and 1 they become 1.3 and 1 /
        // 1.3.
        EXPECT_FLOAT_EQ(inside->speed, 1.3f);
        EXPECT_FLOAT_EQ(inside->attackRate, 1 / 1.3f);
        // Its own buff of 10 s is 600 frames and outlasts both rounds, so speed 2 here means that
        // the area neither replaced nor multiplied it (2 * 1.3 would be 2.6).
        EXPECT_FLOAT_EQ(busy->speed, 2);
        EXPECT_FALSE(outside->Buffed());
        EXPECT_FALSE(b->Buffed()); // never in its own area
        EXPECT_NEAR(FramesUntil([inside] { return !inside->Buffed(); }), 120, 2);
        EXPECT_FLOAT_EQ(inside->speed, 1);
    }
}

TEST_F(BufferTest, AFreezeHoldsTheCastAndAHitRestartsTheLoopAtOnce) {
    MakeLevel();
    BufferController* b = Buffer();
    UntilCast(b);
    Frames(20);
    b->Freeze(true);
    // About a third of the bar, 20 of 60 frames. The freeze has to stop the fill without ending
    // the cast, so both are checked after a full second, in which an unfrozen cast would have
    // finished.
    const float held = CastFill(b);
    Frames(60);
    EXPECT_FLOAT_EQ(CastFill(b), held);
    EXPECT_TRUE(b->CurrentlyCasting());
    b->Freeze(false);
    Frames(10);
    // 20 frames before the freeze and 10 after it leave the cast half done, so the hit lands
    // inside it. The checks follow with no frame between, because Damage itself must drop the cast
    // and hide the bar.
    b->Damage(5, BulletEffect::None, 0);
    EXPECT_FALSE(b->CurrentlyCasting());
    EXPECT_FALSE(CastBarShown(b));
    // The loop's own random pause, not timeCastAfterHit.
    const int pause = UntilCast(b);
    EXPECT_GE(pause, 29);
    EXPECT_LE(pause, 61);
}

TEST_F(BufferTest, NeighboursWalkFasterWhileBuffedAndAReusedBufferCastsAgain) {
    MakeLevel()->SetTotalEnemiesAmount(5);
    here->nextNode = far;
    const rg::Template* walker = Walker();
    EnemyController* neighbour = Spawn(walker, here);
    rg::SceneObject* root = Body("buffer", {Sequence("Cast", 2, 10, true)});
    AddBuffArea(root, 3);
    // With the same speed as the neighbour and no stop for casting, the buffer keeps it within the
    // area of radius 3 on the shared road.
    Controller<BufferController>(root, 1)->canMoveWhileCasting = true;
    const rg::Template* t = Finish(root);
    BufferController* b = SpawnAs<BufferController>(t, here);
    FramesUntil([neighbour] { return neighbour->Buffed(); });
    const float x = Pos(neighbour).x;
    Frames(60);
    // 60 frames lie within the 2 s of the buff, so the whole second is walked at 1.3 instead of 1.
    EXPECT_NEAR(Pos(neighbour).x - x, 1.3f, 0.05f);
    b->Damage(1000, BulletEffect::None, 0);
    // A dead enemy goes back to the pool after 2 s, which is 120 frames; the rest is margin.
    Frames(130);
    ASSERT_FALSE(b->Object().ActiveSelf());
    BufferController* again = SpawnAs<BufferController>(t, here);
    ASSERT_EQ(again, b); // the pooled object
    // The first life ended by death, and neither its cast state nor its ended loop may keep the
    // reused object from casting.
    EXPECT_GT(UntilCast(again), 0);
}

// --- buff routes

class BuffRouteTest : public BufferTest {
protected:
    // A route enemy of speed 1 at `at` whose route is row 0 of a table with points at 5 and 12 s.
    game::Buff* Route(game::Node* at, bool stopWhenShotAt = true) {
        // The table is made with the first route and before its spawn, since a route spawned
        // without a table never starts. Tests that don't call this stay without one.
        if (!table) {
            table = Make("Table")->AddComponent<game::Bufferer>();
            table->set = {game::SetBuffererInfo{{game::BuffInfo{5}, game::BuffInfo{12}}}};
        }
        rg::SceneObject* root =
            Body("chanter", {Sequence("Buffing", 2, 10, true), Sequence("EndBuffing", 2, 10)});
        AddBuffArea(root, 2);
        Controller<EnemyController>(root, 1);
        auto* route = root->AddComponent<game::Buff>();
        route->buffTime = 1;
        route->buffMultiplier = 2;
        route->stopWhenShotAt = stopWhenShotAt;
        return Spawn(Finish(root), at)->Object().GetComponent<game::Buff>();
    }
    // Reads the channel from the enemy being held in place, so it holds from the start of the
    // channel until the enemy may walk again.
    static bool Channelling(const game::Buff* route) { return !route->enemy->IsMoveable(); }

    game::Bufferer* table = nullptr;
};

class BuffRouteTimeTest : public BuffRouteTest, public ::testing::WithParamInterface<float> {};

TEST_P(BuffRouteTimeTest, ChannelsAtItsTimesOverTheEnemyTimeThenBuffsAndSlowsToItsLastSpeed) {
    const float enemyTime = GetParam();
    MakeLevel(enemyTime);
    EnemyController* neighbour = Spawn(Walker(), near);
    game::Buff* route = Route(here);
    int frame = FramesUntil([route] { return Channelling(route); }, 3000);
    // The points run on enemy time: 5 s is frame 300 at 1 and frame 600 at 0.5. The limit of 3000
    // leaves room for the slow case, whose second point comes at frame 1440.
    EXPECT_NEAR(frame, 300 / enemyTime, 2);
    EXPECT_EQ(Playing(route->enemy), "Buffing");
    EXPECT_TRUE(CastBarShown(route->enemy));
    Frames(30);
    EXPECT_NEAR(CastFill(route->enemy), 0.5f, 0.04f);
    // 1 s of channel, then "EndBuffing" (0.2 s over the enemy time), then the buff.
    const int given = FramesUntil([neighbour] { return neighbour->Buffed(); });
    // The channel takes 60 frames at either enemy time, but the closing animation stretches: 60 +
    // 12 = 72 frames at 1 and 60 + 24 = 84 at 0.5.
    EXPECT_NEAR(30 + given, 60 + 12 / enemyTime, 2);
    EXPECT_FALSE(CastBarShown(route->enemy));
    EXPECT_FLOAT_EQ(neighbour->speed, 2);
    EXPECT_FALSE(Channelling(route));
    EXPECT_FLOAT_EQ(route->enemy->speed, 1); // not the last buff yet
    // `frame` adds up all frames since the spawn, because the point at 12 s counts from there and
    // not from the end of the first channel.
    frame += 30 + given + FramesUntil([route] { return Channelling(route); }, 3000);
    EXPECT_NEAR(frame, 720 / enemyTime, 3);
    FramesUntil([route] { return !Channelling(route); });
    EXPECT_FLOAT_EQ(route->enemy->speed, 1.5f);
    // Both points of the row are used up.
    EXPECT_EQ(route->currentBuffIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(EnemyTimes, BuffRouteTimeTest, ::testing::Values(1.0f, 0.5f));

TEST_F(BuffRouteTest, ADueBuffWaitsWhileTheEnemyStrikesAWall) {
    MakeLevel();
    game::Destroyable* wall = Obstacle({1.2f, 0, 0}, 1e6f);
    near->destroyable = wall;
    here->nextNode = near;
    near->nextNode = far;
    game::Buff* route = Route(here);
    // The point at 5 s fell due at frame 300, and the wall has far too much health to break by
    // then. Once it is broken, the overdue channel must still come rather than be lost.
    Frames(400);
    EXPECT_TRUE(route->enemy->IsAttacking());
    EXPECT_FALSE(Channelling(route));
    wall->Damage(2e6f, BulletEffect::None, 0);
    EXPECT_GT(FramesUntil([route] { return Channelling(route); }), 0);
}

TEST_F(BuffRouteTest, AHitDuringTheChannelEndsTheRouteForGood) {
    MakeLevel();
    EnemyController* neighbour = Spawn(Walker(), near);
    game::Buff* route = Route(here);
    FramesUntil([route] { return Channelling(route); });
    Frames(20);
    route->enemy->Damage(1, BulletEffect::None, 0);
    // The route notices the hit on its next frame, unlike a buffer, whose cast ends inside Damage.
    Frames(1);
    EXPECT_FALSE(Channelling(route));
    EXPECT_FALSE(CastBarShown(route->enemy));
    Frames(900); // past the second point
    EXPECT_FALSE(neighbour->Buffed());
    // The first point is used up although its buff was never given, and the second was never
    // begun. The slowdown tied to the last point therefore stays out too.
    EXPECT_EQ(route->currentBuffIndex, 1);
    EXPECT_FLOAT_EQ(route->enemy->speed, 1);
}

TEST_F(BuffRouteTest, WithoutATableNothingHappensAndABadIndexIsLogged) {
    MakeLevel();
    rg::SceneObject* root = Body("chanter", {Sequence("EndBuffing")});
    Controller<EnemyController>(root);
    root->AddComponent<game::Buff>();
    const rg::Template* t = Finish(root);
    game::Buff* lone = Spawn(t, here)->Object().GetComponent<game::Buff>();
    EXPECT_FALSE(lone->started);
    table = Make("Table")->AddComponent<game::Bufferer>();
    // Changes the template, so only the next spawn has the index. The table's set is never filled,
    // so row 1 does not exist.
    t->Root().GetComponent<game::Buff>()->Index = 1;
    game::Buff* lost = Spawn(t, here)->Object().GetComponent<game::Buff>();
    EXPECT_FALSE(lost->started);
    bool logged = false;
    for (const rg::Logger::Line& line : runtime->Log().Lines())
        logged = logged || line.text == "chanter's buff index is more than the length.";
    EXPECT_TRUE(logged);
}

// A window deactivates what it carries, which ends its routines mid-cast.
TEST_F(BufferTest, ABufferCarriedAwayMidCastComesBackFreeToWalkAndCast) {
    MakeLevel();
    here->nextNode = far;
    BufferController* b = Buffer();
    UntilCast(b);
    Frames(10);
    b->Object().SetActive(false);
    Frames(30);
    b->Object().SetActive(true);
    EXPECT_FALSE(b->CurrentlyCasting());
    EXPECT_FALSE(CastBarShown(b));
    const float x = Pos(b).x;
    Frames(20);
    // Walking shows that the hold which the broken cast had put on movement is gone; without that
    // reset the buffer would stand here for good.
    EXPECT_GT(Pos(b).x, x);
    EXPECT_GT(UntilCast(b), 0);
}
