// Scripted summons (a channel, then a wave counted for the level) and teleports (vanish,
// reappear at a node, walk on from it), at enemy time 1 and at a lowered one.
#include "game/enemies/summon.hpp"
#include "game/enemies/teleport.hpp"
#include "enemy_kinds_fixture.hpp"

using game::BulletEffect;
using game::EnemyController;

// Runs the tests once per enemy time, given as the parameter. Waits that follow enemy time are
// divided by EnemyTime(), so they lengthen as it falls; the summon channel is the exception and is
// expected in plain frames, 60 to the second.
class ScriptTest : public SpecialEnemyTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        SpecialEnemyTest::SetUp();
        level = MakeLevel(GetParam());
        here = MakeNode("Here", {0, 0, 0});
        gate = MakeNode("Gate", {-6, 0, 0});
    }
    float EnemyTime() const { return GetParam(); }
    // A summoner standing at `here`; its script is row 0: at 2 s, `count` walkers 2 s apart at `gate`.
    game::Summon* Summoner(int count) {
        game::SingleWave wave;
        wave.enemies.assign(size_t(count), Walker());
        wave.timeBetweenEach = 2;
        wave.startPosition = gate;
        auto* table = Make("Summons")->AddComponent<game::Summoner>();
        table->set = {game::SetSummonerInfo{{game::SummonerInfo{2, wave}}}};
        rg::SceneObject* root =
            Body("summoner", {Sequence("Summoning", 2, 10, true), Sequence("EndSummoning", 3, 10)});
        Controller<EnemyController>(root);
        root->AddComponent<game::Summon>();
        return Spawn(Finish(root), here)->Object().GetComponent<game::Summon>();
    }
    // A walker of speed 1 from `from` to the right whose script is row 0: at 1 s to `to`.
    game::Teleport* Teleporter(game::Node* from, game::Node* to, bool stopWhenAttacking = false) {
        auto* table = Make("Teleports")->AddComponent<game::Teleporter>();
        table->set = {game::SetTeleportInfo{{game::TeleportInfo{1, to}}}};
        rg::SceneObject* root =
            Body("blinker", {Sequence("StartTeleport", 2, 10), Sequence("EndTeleport", 2, 10)});
        Controller<EnemyController>(root);
        root->AddComponent<game::Teleport>()->stopWhenAttacking = stopWhenAttacking;
        return Spawn(Finish(root), from)->Object().GetComponent<game::Teleport>();
    }
    // Walkers that came out at the gate.
    int Summoned() const {
        int n = 0;
        // startNode tells the wave's walkers, which start at gate, from the summoner, which was
        // spawned at here.
        for (EnemyController* e : Live<EnemyController>())
            n += e->startNode == gate ? 1 : 0;
        return n;
    }

    game::LevelManager* level = nullptr;
    game::Node* here = nullptr;
    game::Node* gate = nullptr;
};

TEST_P(ScriptTest, ASummonOfFiveChannelsAsLongAsTheWaveTakesThenSpawnsItForTheLevel) {
    game::Summon* summon = Summoner(5);
    EnemyController* caller = summon->enemy;
    const int due = FramesUntil([caller] { return !caller->IsMoveable(); });
    // The row's 2 s are 120 frames at enemy time 1 and 240 at 0.5.
    EXPECT_NEAR(due, 120 / EnemyTime(), 2);
    EXPECT_EQ(Playing(caller), "Summoning");
    EXPECT_TRUE(CastBarShown(caller));
    // The channel lasts one gap for each walker after the first: (5 - 1) * 2 s = 8 s. These 240
    // frames are 4 s of it, so the bar stands at half whatever the enemy time.
    Frames(4 * 60);
    EXPECT_NEAR(CastFill(caller), 0.5f, 0.02f); // 8 s of plain game seconds
    EXPECT_NEAR(FramesUntil([caller] { return !CastBarShown(caller); }), 4 * 60, 2);
    EXPECT_EQ(Playing(caller), "EndSummoning");
    EXPECT_EQ(Summoned(), 0);
    const int ended = FramesUntil([this] { return Summoned() == 1; });
    // EndSummoning has to play out before the first walker comes: 3 images at 10 a second take 0.3
    // s, which is 18 frames, or 36 at enemy time 0.5.
    EXPECT_NEAR(ended, 18 / EnemyTime(), 2);
    EXPECT_TRUE(caller->IsMoveable());
    EXPECT_EQ(level->TotalEnemiesAmount(), 1);
    // Four gaps of 2 s follow the first walker: 480 frames, or 960 at enemy time 0.5, so the wait
    // needs a limit as high as 2000.
    EXPECT_NEAR(FramesUntil([this] { return Summoned() == 5; }, 2000), 4 * 120 / EnemyTime(), 4);
    EXPECT_EQ(level->TotalEnemiesAmount(), 5);
    Frames(600);
    EXPECT_EQ(Summoned(), 5); // once
}

TEST_P(ScriptTest, ASummonOfOneHasNoChannel) {
    game::Summon* summon = Summoner(1);
    EnemyController* caller = summon->enemy;
    FramesUntil([caller] { return !caller->IsMoveable(); });
    // A single walker leaves no gap to wait for, (1 - 1) * 2 s = 0, so the script goes straight on
    // to EndSummoning.
    EXPECT_FALSE(CastBarShown(caller)); // shown and hidden at once
    EXPECT_EQ(Playing(caller), "EndSummoning");
    EXPECT_NEAR(FramesUntil([this] { return Summoned() == 1; }), 18 / EnemyTime(), 2);
    EXPECT_EQ(level->TotalEnemiesAmount(), 1);
}

// Its body lies on the field for two seconds: long enough to finish a short channel.
TEST_P(ScriptTest, ASummonerKilledDuringItsChannelCallsNoWave) {
    level->SetTotalEnemiesAmount(10);
    game::Summon* summon = Summoner(2);
    EnemyController* caller = summon->enemy;
    FramesUntil([caller] { return !caller->IsMoveable(); });
    // Two walkers make a channel of 2 s, or 120 frames, so the blow lands a quarter of the way in.
    Frames(30);
    caller->Damage(1000, BulletEffect::None, 0);
    Frames(2);
    EXPECT_FALSE(CastBarShown(caller));
    // The 90 frames left of the channel and at most 36 of EndSummoning would be over by now, so a
    // wave that outlived its caller would show.
    Frames(4 * 60);
    EXPECT_EQ(Summoned(), 0);
    EXPECT_EQ(level->TotalEnemiesAmount(), 10);
}

TEST_P(ScriptTest, ATeleportPlacesTheEnemyOnItsNodeTurnedTowardsTheNextOne) {
    // East lies to the right, so the enemy walks that way before it vanishes; looking left on the
    // perch can then only come from the turn towards West.
    here->nextNode = MakeNode("East", {10, 0, 0});
    game::Node* perch = MakeNode("Perch", {4, 2, 0});
    game::Node* west = MakeNode("West", {0, 2, 0});
    perch->nextNode = west;
    game::Teleport* teleport = Teleporter(here, perch);
    EnemyController* e = teleport->enemy;
    const int due = FramesUntil([e] { return !e->IsMoveable(); });
    EXPECT_NEAR(due, 60 / EnemyTime(), 2);
    EXPECT_EQ(Playing(e), "StartTeleport");
    // The move happens when StartTeleport ends: 2 images at 10 a second are 12 frames. EndTeleport
    // takes as long again before the enemy may walk.
    EXPECT_NEAR(FramesUntil([e, perch] { return e->CurrentNode() == perch; }), 12 / EnemyTime(), 2);
    EXPECT_TRUE(VectorsEqual(Pos(e), Pos(perch)));
    EXPECT_EQ(e->NextNodeTarget(), west);
    EXPECT_FALSE(e->IsLookingRight()); // at once
    EXPECT_EQ(Playing(e), "EndTeleport");
    EXPECT_NEAR(FramesUntil([e] { return e->IsMoveable(); }), 12 / EnemyTime(), 2);
    Frames(30);
    EXPECT_LT(Pos(e).x, 4);
    EXPECT_FLOAT_EQ(Pos(e).y, 2);
}

TEST_P(ScriptTest, ATeleportThatComesDueDuringBlowsWaitsForTheWall) {
    // The node is only 0.3 away, so at speed 1 the enemy is held up by the wall well before its
    // teleport is due at 1 s.
    game::Node* wallNode = MakeNode("WallNode", {0.3f, 0, 0});
    here->nextNode = wallNode;
    wallNode->nextNode = MakeNode("East", {10, 0, 0});
    game::Destroyable* wall = Obstacle({0.5f, 0, 0}, 1e6f);
    wallNode->destroyable = wall;
    game::Node* perch = MakeNode("Perch", {4, 2, 0});
    EnemyController* e = Teleporter(here, perch, true)->enemy;
    // This is 2.5 s of enemy time, past the due second and the 0.2 s of StartTeleport, so an enemy
    // still on its first node shows that the teleport was held back.
    Frames(int(150 / EnemyTime()));
    EXPECT_TRUE(e->IsAttacking());
    EXPECT_EQ(e->CurrentNode(), here);
    wall->Damage(2e6f, BulletEffect::None, 0);
    EXPECT_GT(FramesUntil([e, perch] { return e->CurrentNode() == perch; }), 0);
}

INSTANTIATE_TEST_SUITE_P(EnemyTimes, ScriptTest, ::testing::Values(1.0f, 0.5f));
