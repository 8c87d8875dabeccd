// The caster base through the bomber: the charge at an obstacle with its bar, the explosion,
// and what hits do to a charge.
#include "game/enemies/bomber_controller.hpp"
#include "game/level/self_death.hpp"
#include "enemy_kinds_fixture.hpp"

using game::BomberController;
using game::BulletEffect;

class BomberTest : public SpecialEnemyTest {
protected:
    void SetUp() override {
        SpecialEnemyTest::SetUp();
        MakeSounds();
        slot = &UseSlot();
        start = MakeNode("Start", {0, 0, 0});
        wallNode = MakeNode("WallNode", {1, 0, 0});
        start->nextNode = wallNode;
        wallNode->nextNode = MakeNode("After", {5, 0, 0});
        obstacle = Obstacle({1.3f, 0, 0});
        wallNode->destroyable = obstacle;
    }
    // A bomber of damage 30 that walks 2 units a second, charges 1 s and pauses 0.5 s after a hit.
    BomberController* Bomber(bool castAfterHit = false) {
        rg::SceneObject* root = Body("bomber");
        auto* b = Controller<BomberController>(root, 2);
        b->damage = 30;
        b->timeCastAfterHit = 0.5f;
        b->castAfterHit = castAfterHit;
        b->explosion = Clip("sounds/boom.wav");
        rg::SceneObject* blast = Prototype("Blast", nullptr);
        blast->AddComponent<rg::SpriteRenderer>();
        blast->AddComponent<game::SelfDeath>()->_lifeTime = 0.5f;
        b->castEffect = Finish(blast);
        return SpawnAs<BomberController>(Finish(root), start);
    }
    // Frames until the bomber stands charging at the wall node.
    int UntilCharging(BomberController* b) {
        return FramesUntil([b] { return b->CurrentlyCasting(); });
    }

    game::Slot* slot = nullptr;
    game::Node* start = nullptr;
    game::Node* wallNode = nullptr;
    game::Destroyable* obstacle = nullptr;
};

class BomberTimeTest : public BomberTest, public ::testing::WithParamInterface<float> {};

// The walk follows the enemy time; the charge is plain game seconds.
TEST_P(BomberTimeTest, ChargesItsAttackTimeThenExplodesOnceAndCountsOnlyForTheLevel) {
    const float enemyTime = GetParam();
    game::LevelManager* level = MakeLevel(enemyTime);
    level->SetTotalEnemiesAmount(5);
    BomberController* b = Bomber();
    EXPECT_NEAR(UntilCharging(b), 30 / enemyTime, 2); // 1 unit at 2 units a second
    EXPECT_TRUE(CastBarShown(b));
    EXPECT_EQ(Playing(b), "Attack");
    EXPECT_FALSE(b->IsAttacking());
    Frames(30);
    EXPECT_NEAR(CastFill(b), 0.5f, 0.04f); // the first frame of the charge counts
    EXPECT_FLOAT_EQ(obstacle->CurrentHealth(), 100);
    EXPECT_NEAR(FramesUntil([b] { return b->Dead(); }), 30, 2);
    EXPECT_FLOAT_EQ(obstacle->CurrentHealth(), 70);
    EXPECT_FALSE(b->CurrentlyCasting());
    EXPECT_FALSE(CastBarShown(b));
    EXPECT_EQ(Playing(b), "Death");
    EXPECT_FALSE(b->colliders.front()->Enabled());
    EXPECT_EQ(level->KilledEnemies(), 1);
    EXPECT_EQ(slot->EnemiesKilled, 0); // blown up, not killed
    EXPECT_EQ(OneShots(), std::vector<std::string>{"sounds/boom.wav"});
    std::vector<game::SelfDeath*> blasts = Live<game::SelfDeath>();
    ASSERT_EQ(blasts.size(), 2u); // the blast and the explosion's sound object
    Frames(150);
    EXPECT_FLOAT_EQ(obstacle->CurrentHealth(), 70); // exactly once
    EXPECT_FALSE(b->Object().ActiveSelf());         // back in the pool after 2 s
    EXPECT_TRUE(Live<game::SelfDeath>().empty());
}

INSTANTIATE_TEST_SUITE_P(EnemyTimes, BomberTimeTest, ::testing::Values(1.0f, 0.5f));

TEST_F(BomberTest, AnObstacleBrokenByOthersSendsItOnItsWay) {
    MakeLevel();
    BomberController* b = Bomber();
    UntilCharging(b);
    Frames(20);
    obstacle->Damage(1000, BulletEffect::None, 0);
    Frames(2);
    EXPECT_FALSE(b->CurrentlyCasting());
    EXPECT_FALSE(CastBarShown(b));
    EXPECT_EQ(b->CurrentNode(), wallNode);
    Frames(10);
    EXPECT_GT(Pos(b).x, 1.2f);
    EXPECT_FALSE(b->Dead());
}

TEST_F(BomberTest, AHitBreaksTheChargeOffAndItStartsAgainFromZeroAfterThePause) {
    MakeLevel()->SetTotalEnemiesAmount(5);
    BomberController* b = Bomber();
    Frames(2);
    b->Damage(0, BulletEffect::None, 0); // not casting: no flinch
    EXPECT_EQ(Playing(b), "Walk");
    UntilCharging(b);
    Frames(30);
    b->Damage(5, BulletEffect::None, 0);
    EXPECT_EQ(Playing(b), "Hit");
    EXPECT_FALSE(b->CurrentlyCasting());
    EXPECT_FALSE(CastBarShown(b));
    const rg::RoutineHandle restart = b->recast;
    Frames(10);
    b->Damage(5, BulletEffect::None, 0); // during the pause: a flinch, no second restart
    EXPECT_EQ(b->recast, restart);
    b->Freeze(true);
    Frames(40); // the pause is over, the freeze holds the new charge back
    EXPECT_FALSE(b->CurrentlyCasting());
    b->Freeze(false);
    Frames(2);
    EXPECT_TRUE(b->CurrentlyCasting());
    EXPECT_LT(CastFill(b), 0.1f);        // from 0
    b->Damage(0, BulletEffect::None, 0); // 0 damage while casting: Idle, and a restart
    EXPECT_EQ(Playing(b), "Idle");
    EXPECT_FALSE(b->CurrentlyCasting());
    EXPECT_NEAR(FramesUntil([b] { return b->Dead(); }), 30 + 60, 3);
    EXPECT_FLOAT_EQ(obstacle->CurrentHealth(), 70);
}

TEST_F(BomberTest, WithCastAfterHitHitsChangeOnlyHealthAndAFreezeDoesNotHoldTheCharge) {
    MakeLevel()->SetTotalEnemiesAmount(5);
    BomberController* b = Bomber(true);
    UntilCharging(b);
    Frames(30);
    b->Damage(5, BulletEffect::Freeze, 5);
    EXPECT_TRUE(b->IsFreezed());
    EXPECT_TRUE(b->CurrentlyCasting());
    EXPECT_FLOAT_EQ(b->CurrentHealth(), 95);
    EXPECT_NEAR(FramesUntil([b] { return b->Dead(); }), 30, 2); // on time while frozen
}

TEST_F(BomberTest, KilledDuringItsChargeItDiesNormally) {
    game::LevelManager* level = MakeLevel();
    level->SetTotalEnemiesAmount(5);
    BomberController* b = Bomber();
    UntilCharging(b);
    Frames(30);
    b->Damage(1000, BulletEffect::None, 0);
    EXPECT_TRUE(b->Dead());
    EXPECT_FALSE(b->CurrentlyCasting());
    EXPECT_FALSE(CastBarShown(b));
    EXPECT_EQ(slot->EnemiesKilled, 1);
    EXPECT_EQ(level->KilledEnemies(), 1);
    Frames(60);
    EXPECT_FLOAT_EQ(obstacle->CurrentHealth(), 100);
    EXPECT_EQ(level->KilledEnemies(), 1);
}
