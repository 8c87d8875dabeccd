/*
 * Walks plain and lever-pulling enemies over small node graphs and checks movement, facing,
 * obstacles, bridges, levers, death, pooling and the health bar. A test links its nodes first,
 * then spawns, because the enemy picks its first target during the spawn, before a frame has run.
 * After that it steps frames, 60 to the second, and reads the state back. Expected frame counts
 * come from the template's stats: health 100, damage 10, one blow per second and a pull of 2 s.
 * Changing those in the base fixture shifts the numbers here.
 */
#include <cmath>

#include "enemy_fixture.hpp"
#include "game/battlefield/bridge.hpp"
#include "game/battlefield/lever.hpp"
#include "game/battlefield/wall.hpp"

using game::EnemyController;
using game::Node;

class EnemyWalkTest : public EnemyTest {
protected:
    // An obstacle of `health` on its own object (a Destroyable: no death sequence).
    game::Destroyable* Obstacle(float health) {
        // It gets no position and no collider: the enemy finds it through the node's `destroyable`
        // pointer, which the test has to set.
        auto* d = Make("Obstacle")->AddComponent<game::Destroyable>();
        d->health = health;
        return d;
    }
    // One unit at 10 units per second is down in about 6 frames. The frame bounds in the waiting
    // test rest on these two values.
    game::Bridge* RaisedBridge() {
        auto* o = Make("Bridge");
        o->AddComponent<rg::SpriteRenderer>()->size = {1, 2};
        auto* b = o->AddComponent<game::Bridge>();
        b->targetDown = 1;
        b->downPerSecond = 10;
        return b;
    }
    game::Lever* LeverDriving(game::IAction* action) {
        auto* lever = Make("Lever")->AddComponent<game::Lever>();
        lever->actions = {action};
        // Longer than a whole test here can run, since one wait of FramesUntil is capped at 20 s.
        lever->deactivateSeconds = 100;
        return lever;
    }
};

// The parameter is the level's enemy time; each value runs with its own SetUp and so its own
// runtime.
class EnemyTimeTest : public EnemyTest, public ::testing::WithParamInterface<float> {};

TEST_P(EnemyTimeTest, WalksAtItsSpeedTimesEnemyTimeInFixedSteps) {
    float enemyTime = GetParam();
    game::LevelManager* level = MakeLevel(enemyTime);
    Node* start = MakeNode("Start", {0, 0, 0});
    // Far enough that the enemy is still walking at the last check: at enemy time 2 it has covered
    // only about 3 of the 20 units.
    start->nextNode = MakeNode("Far", {20, 0, 0});
    EnemyController* e = Spawn(EnemyTemplate("walker", 1.5f), start);
    Frames(60);
    // The tolerance is two steps at enemy time 1 (1.5 / 60 = 0.025 each) and one step at enemy
    // time 2.
    EXPECT_NEAR(Pos(e).x, 1.5f * enemyTime, 0.05f);
    EXPECT_EQ(Playing(e), "Walk");
    EXPECT_FLOAT_EQ(e->Animator()->speed, enemyTime);
    level->enemyTime = 0.5f; // shows at once in the frame rate
    Frames(1);
    EXPECT_FLOAT_EQ(e->Animator()->speed, 0.5f);
    EXPECT_EQ(Playing(e), "Walk");
}

// With 1 alone, a walk that ignored the enemy time would pass; 2 tells the two apart.
INSTANTIATE_TEST_SUITE_P(Times, EnemyTimeTest, ::testing::Values(1.0f, 2.0f));

TEST_F(EnemyWalkTest, FollowsTheLinksTakesForceRightAndStandsIdleAtTheEnd) {
    Node* start = MakeNode("Start", {0, 0, 0});
    Node* corner = MakeNode("Corner", {1, 0, 0});
    Node* end = MakeNode("End", {1, 1, 0});
    start->nextNode = corner;
    corner->nextNode = end;
    corner->forceRight = true;
    EnemyController* e = Spawn(EnemyTemplate("walker", 2), start);
    EXPECT_EQ(e->NextNodeTarget(), corner);
    EXPECT_EQ(e->CurrentNode(), start);
    // The end node has no link onward, so the target turns null on arrival there.
    int frames = FramesUntil([&] { return e->NextNodeTarget() == nullptr; });
    EXPECT_NEAR(frames, 60, 3); // 2 units at 2 units per second
    EXPECT_EQ(e->CurrentNode(), end);
    // The corner set this to true, so a flag that stuck from the corner would show here.
    EXPECT_FALSE(e->forceRight); // from the end node
    EXPECT_TRUE(VectorsEqual(Pos(e), {1, 1, 0}));
    Frames(2);
    EXPECT_EQ(Playing(e), "Idle");
}

TEST_F(EnemyWalkTest, LeansByTheClimbAndTurnsWhenTheNextNodeLiesBehind) {
    Node* start = MakeNode("Start", {0, 0, 0});
    Node* up = MakeNode("UpLeft", {-2, 1, 0});
    Node* back = MakeNode("Back", {4, 1, 0});
    start->nextNode = up;
    up->nextNode = back;
    EnemyController* e = Spawn(EnemyTemplate("walker", 1), start);
    // Seen from a right-facing enemy at the origin, (-2, 1) has a negative x, hence an angle above
    // 90 degrees.
    EXPECT_FALSE(e->IsLookingRight()); // flipped at spawn: the node lies more than 90 degrees off
    Frames(1);
    glm::vec3 euler = e->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 180, 1e-3);
    // One up over two along gives about 26.57 degrees, positive although the walk goes left,
    // because the y turn of 180 already mirrors it.
    EXPECT_NEAR(euler.z, std::atan2(1.0f, 2.0f) * 57.29578f, 1e-2); // the climb, measured facing left
    FramesUntil([&] { return e->CurrentNode() == up; });
    // Arrival and turn are checked a frame apart. From (-2, 1) to (4, 1) the way is level and to
    // the right, so y goes back to 0.
    Frames(1);
    EXPECT_TRUE(e->IsLookingRight());
    euler = e->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 0, 1e-3);
}

TEST_F(EnemyWalkTest, StrikesAnObstacleAtItsRateThenWalksOnPastTheBridgeOfThatNode) {
    game::LevelManager* level = MakeLevel(1);
    Node* start = MakeNode("Start", {0, 0, 0});
    Node* wallNode = MakeNode("WallNode", {0.5f, 0, 0});
    Node* after = MakeNode("After", {5, 0, 0});
    start->nextNode = wallNode;
    wallNode->nextNode = after;
    // Blows of 10 take it to 25, 15 and 5, and the fourth destroys it, which leaves room to change
    // the enemy time in between.
    game::Destroyable* wall = Obstacle(35);
    wallNode->destroyable = wall;
    wallNode->bridge = RaisedBridge(); // never looked at for this node
    EnemyController* e = Spawn(EnemyTemplate("walker", 1), start);
    Frames(1);
    FramesUntil([&] { return e->IsAttacking(); });
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 25); // first blow on arrival
    EXPECT_EQ(Playing(e), "Attack");
    Frames(61);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 15);
    // The pause running now was fixed by the second blow at enemy time 1, so the third still needs
    // 60 frames. Only the fourth comes after 30.
    level->enemyTime = 2; // read at the blow: the next pause is 0.5 s
    Frames(60);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 5);
    Frames(31);
    EXPECT_TRUE(wall->Dead());
    EXPECT_FALSE(wall->Object().ActiveSelf());
    // Beyond the node at 0.5, so the enemy has really left, although the bridge on that node was
    // never lowered.
    FramesUntil([&] { return Pos(e).x > 0.6f; });
    EXPECT_EQ(e->CurrentNode(), wallNode);
    EXPECT_EQ(e->NextNodeTarget(), after);
    EXPECT_FALSE(e->IsAttacking());
}

TEST_F(EnemyWalkTest, WaitsAtARaisedBridgeUntilItIsDown) {
    Node* start = MakeNode("Start", {0, 0, 0});
    Node* bridgeNode = MakeNode("BridgeNode", {0.5f, 0, 0});
    start->nextNode = bridgeNode;
    bridgeNode->nextNode = MakeNode("After", {5, 0, 0});
    game::Bridge* bridge = RaisedBridge();
    bridgeNode->bridge = bridge;
    EnemyController* e = Spawn(EnemyTemplate("walker", 1), start);
    // The half unit takes about 30 frames; the other 60 show that it stays put.
    Frames(90);
    EXPECT_TRUE(VectorsEqual(Pos(e), Pos(bridgeNode)));
    EXPECT_TRUE(e->reachedNode);
    EXPECT_EQ(Playing(e), "Idle");
    bridge->OnLeverDown();
    int frames = FramesUntil([&] { return Pos(e).x > 0.5f; });
    EXPECT_GT(frames, 5); // the 1 unit takes 0.1 s
    EXPECT_LT(frames, 12);
    EXPECT_TRUE(bridge->IsBridgeDown());
}

TEST_F(EnemyWalkTest, LeverPullersClaimAFreeLeverOthersTakeTheNormalPath) {
    Node* start = MakeNode("Start", {0, 0, 0});
    Node* leverNode = MakeNode("LeverNode", {0, 2, 0});
    Node* path = MakeNode("Path", {3, 0, 0});
    start->nextNode = path;
    start->nextLeverNode = leverNode;
    game::Lever* lever = LeverDriving(RaisedBridge());
    leverNode->lever = lever;
    const rg::Template* puller = EnemyTemplate("puller", 1, true);
    Frames(1);
    // Spawn order matters: the claim is made inside the spawn, so the second puller at the same
    // node finds the lever taken and falls back to `nextNode`.
    EnemyController* first = Spawn(puller, start);
    EnemyController* second = Spawn(puller, start);
    EnemyController* walker = Spawn(EnemyTemplate("walker"), start);
    EXPECT_EQ(first->NextNodeTarget(), leverNode);
    EXPECT_TRUE(lever->EnemyIsComingToActive());
    EXPECT_EQ(second->NextNodeTarget(), path);
    EXPECT_EQ(second->lever, lever); // kept although it could not claim it
    EXPECT_EQ(walker->NextNodeTarget(), path);
    EXPECT_FALSE(first->Object().FindChild("CastUI")->ActiveSelf());
}

TEST_F(EnemyWalkTest, APullTakesItsTimeInGameSecondsHoldsWhileFrozenAndLowersTheLever) {
    // Were the pull scaled by 3, it would end after 40 frames and the half-full bar below would
    // fail.
    MakeLevel(3); // enemy time does not change the pull
    Node* start = MakeNode("Start", {0, 0, 0});
    Node* leverNode = MakeNode("LeverNode", {0, 0.3f, 0});
    start->nextLeverNode = leverNode;
    leverNode->nextNode = MakeNode("After", {0, 5, 0});
    game::Bridge* bridge = RaisedBridge();
    game::Lever* lever = LeverDriving(bridge);
    leverNode->lever = lever;
    EnemyController* e = Spawn(EnemyTemplate("puller", 1, true), start);
    FramesUntil([&] { return lever->IsLeverBeingPulled(); });
    rg::SceneObject* cast = e->Object().FindChild("CastUI");
    EXPECT_TRUE(cast->ActiveSelf());
    Frames(60);
    EXPECT_NEAR(Fill(e, "CastUI")->FillAmount(), 0.5f, 0.02f);
    e->Freeze(true);
    // As long as the whole pull of 120 frames, so a pull that ran on while frozen would finish
    // here.
    Frames(120);
    EXPECT_NEAR(Fill(e, "CastUI")->FillAmount(), 0.5f, 0.02f);
    e->Freeze(false);
    int frames = FramesUntil([&] { return lever->IsLeverDown(); });
    // Half of the 2 s was left: the frozen time is neither counted nor does it restart the pull.
    EXPECT_NEAR(frames, 60, 3);
    EXPECT_FALSE(cast->ActiveSelf());
    EXPECT_FALSE(lever->IsLeverBeingPulled());
    EXPECT_FALSE(lever->EnemyIsComingToActive());
    EXPECT_EQ(e->CurrentNode(), leverNode);
}

TEST_F(EnemyWalkTest, PullersWalkOnAtALeverThatIsDownAndWalkersIgnoreLevers) {
    Node* start = MakeNode("Start", {0, 0, 0});
    Node* leverNode = MakeNode("LeverNode", {0.2f, 0, 0});
    // Here the lever sits on the normal path, so walker and puller both pass it without
    // `nextLeverNode`.
    start->nextNode = leverNode;
    leverNode->nextNode = MakeNode("After", {5, 0, 0});
    game::Lever* lever = LeverDriving(RaisedBridge());
    leverNode->lever = lever;
    EnemyController* walker = Spawn(EnemyTemplate("walker"), start);
    // 0.5 units of walking: past the lever at 0.2 and far from the next node, so the lever node is
    // still the current one.
    Frames(30);
    EXPECT_EQ(walker->CurrentNode(), leverNode);
    lever->OnLeverDown();
    EnemyController* puller = Spawn(EnemyTemplate("puller", 1, true), start);
    Frames(30);
    EXPECT_EQ(puller->CurrentNode(), leverNode);
    EXPECT_FALSE(lever->IsLeverBeingPulled());
}

TEST_F(EnemyWalkTest, APullerThatDiesReleasesItsLeverForTheNextOne) {
    MakeLevel();
    Node* start = MakeNode("Start", {0, 0, 0});
    Node* leverNode = MakeNode("LeverNode", {0, 0.2f, 0});
    start->nextLeverNode = leverNode;
    start->nextNode = MakeNode("Path", {4, 0, 0});
    game::Lever* lever = LeverDriving(RaisedBridge());
    leverNode->lever = lever;
    const rg::Template* puller = EnemyTemplate("puller", 1, true);
    EnemyController* first = Spawn(puller, start);
    EnemyController* busy = Spawn(puller, start); // found it claimed: normal path
    FramesUntil([&] { return lever->IsLeverBeingPulled(); });
    // Ten times the health, so one hit kills. The flags are read without a frame in between: the
    // release happens inside Damage.
    first->Damage(1000, game::BulletEffect::None, 0);
    EXPECT_FALSE(lever->IsLeverBeingPulled());
    EXPECT_FALSE(lever->EnemyIsComingToActive());
    EXPECT_FALSE(first->Object().FindChild("CastUI")->ActiveSelf());
    EnemyController* next = Spawn(puller, start);
    EXPECT_EQ(next->NextNodeTarget(), leverNode);
    // This one never held the claim but kept its pointer to the lever, so its death also drops the
    // claim `next` has just made.
    busy->Damage(1000, game::BulletEffect::None, 0); // clears the same flags
    EXPECT_FALSE(lever->EnemyIsComingToActive());
}

TEST_F(EnemyWalkTest, ADeathIsCountedOnceAndTheBodyReturnsToThePoolAfterTwoSeconds) {
    // Keep this a reference: the counts are written to the database's slot, and a copy would not
    // show them.
    game::Slot& slot = UseSlot();
    game::LevelManager* level = MakeLevel();
    level->SetTotalEnemiesAmount(5);
    Node* start = MakeNode("Start", {0, 0, 0});
    start->nextNode = MakeNode("Far", {20, 0, 0});
    const rg::Template* t = EnemyTemplate("walker");
    EnemyController* e = Spawn(t, start);
    Frames(5);
    e->Damage(60, game::BulletEffect::None, 0);
    e->Damage(60, game::BulletEffect::None, 0);
    e->Damage(60, game::BulletEffect::None, 0); // ignored: already dead
    EXPECT_TRUE(e->Dead());
    EXPECT_EQ(Playing(e), "Death");
    EXPECT_FALSE(e->colliders.front()->Enabled());
    EXPECT_EQ(slot.EnemiesKilled, 1);
    EXPECT_EQ(level->KilledEnemies(), 1);
    // Both hits count in full, although only 40 health was left for the second; a counted third
    // would give 180.
    EXPECT_FLOAT_EQ(slot.DamageDone, 120);
    glm::vec3 body = Pos(e);
    Frames(60);
    EXPECT_TRUE(VectorsEqual(Pos(e), body)); // dead bodies do not walk
    EXPECT_TRUE(e->Object().ActiveSelf());
    // 125 frames since the death, just over the 120 that the body stays.
    Frames(65);
    EXPECT_FALSE(e->Object().ActiveSelf());
    EXPECT_EQ(runtime->GetPool().FreeCount(*t), 1u);
}

TEST_F(EnemyWalkTest, TheDifficultyMultiplierIsAppliedOncePerObject) {
    UseSlot(2);
    MakeLevel()->SetTotalEnemiesAmount(5); // no win, so no pause
    Node* start = MakeNode("Start", {0, 0, 0});
    const rg::Template* t = EnemyTemplate("walker");
    EnemyController* e = Spawn(t, start);
    // 100 and 10 doubled. A second application on reuse would give 400 and 40 below.
    EXPECT_FLOAT_EQ(e->CurrentHealth(), 200);
    EXPECT_FLOAT_EQ(e->damage, 20);
    e->Damage(500, game::BulletEffect::None, 0);
    // Outlasts the 120 frames of the body, so the pool has the object free and hands it out again.
    Frames(130);
    EnemyController* again = Spawn(t, start);
    EXPECT_EQ(again, e); // the same pooled object
    EXPECT_FLOAT_EQ(again->CurrentHealth(), 200);
    EXPECT_FLOAT_EQ(again->damage, 20);
    EXPECT_FALSE(again->Dead());
    EXPECT_TRUE(again->colliders.front()->Enabled());
}

TEST_F(EnemyWalkTest, OnlyTheEnemyHitLastShowsItsHealthBar) {
    auto* player = Make("Player")->AddComponent<TestPlayer>();
    Node* start = MakeNode("Start", {0, 0, 0});
    const rg::Template* t = EnemyTemplate("walker");
    EnemyController* a = Spawn(t, start);
    EnemyController* b = Spawn(t, start);
    a->Damage(10, game::BulletEffect::None, 0);
    // The bars are checked after frames have run, not straight after the hit.
    Frames(2);
    EXPECT_TRUE(a->Object().FindChild("HealthUI")->ActiveSelf());
    EXPECT_FLOAT_EQ(Fill(a, "HealthUI")->FillAmount(), 0.9f);
    b->Damage(30, game::BulletEffect::None, 0);
    Frames(2);
    EXPECT_EQ(player->LastHitEnemy(), b);
    // Nothing happened to `a` in between; its bar goes because the player's last hit enemy is now
    // `b`.
    EXPECT_FALSE(a->Object().FindChild("HealthUI")->ActiveSelf());
    EXPECT_TRUE(b->Object().FindChild("HealthUI")->ActiveSelf());
}
