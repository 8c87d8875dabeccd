// The duplicater: breadcrumbs, copies at the place and node they name, the shared limit
// of living duplicaters, and what hits and reuse do to its waits.
#include "game/enemies/duplicater_controller.hpp"
#include "enemy_kinds_fixture.hpp"

using game::BulletEffect;
using game::DuplicaterController;

// Makes the level once for all tests and a `start` without a next node, so a duplicater stands
// still unless the test gives it a road. The counter of living duplicaters is shared, so tests
// read it through Instance() or any duplicater at hand.
class DuplicaterTest : public SpecialEnemyTest {
protected:
    void SetUp() override {
        SpecialEnemyTest::SetUp();
        level = MakeLevel();
        start = MakeNode("Start", {0, 0, 0});
    }
    // A duplicater of speed 1 that drops a breadcrumb every 0.7 s, waits `wait` s and casts
    // 1.5 s; "Appear" lasts 0.3 s. It copies its own template.
    const rg::Template* Kind(float wait = 2, int maxCopies = 6, float castingTime = 1.5f) {
        // Each call builds a new template. A test that spawns several times and expects a shared
        // pool has to call this once and keep the result.
        rg::SceneObject* root =
            Body("duplicater", {Sequence("Cast", 2, 10, true), Sequence("Appear", 3, 10)});
        auto* d = Controller<DuplicaterController>(root);
        d->duplicateTime = wait;
        d->timeDistance = 0.7f;
        d->castingTime = castingTime;
        d->MAX_COPIES = maxCopies;
        d->timeCastAfterHit = 0.5f;
        return Finish(root);
    }
    // Duplicaters alive now (active and not dead).
    int Living() const {
        // A dead duplicater stays active until it returns to the pool, so being live is not enough
        // to count as living.
        int n = 0;
        for (DuplicaterController* d : Live<DuplicaterController>())
            n += d->Dead() ? 0 : 1;
        return n;
    }
    // Returns the first living duplicater that is not `maker`, or null while there is none; with
    // several copies it may be any of them.
    DuplicaterController* Copy(const DuplicaterController* maker) const {
        for (DuplicaterController* d : Live<DuplicaterController>())
            if (d != maker && !d->Dead()) return d;
        return nullptr;
    }

    game::LevelManager* level = nullptr;
    game::Node* start = nullptr;
};

class DuplicaterCopyTest : public DuplicaterTest, public ::testing::WithParamInterface<float> {};

// The copy starts at the breadcrumb of 1.4 s: on the way to a node at x 3, or on a node
// at x 1.4 itself, when it starts from the node after.
TEST_P(DuplicaterCopyTest, ACopyAppearsAtTheLastBreadcrumbAndStartsFromTheNodeItNames) {
    const float firstNodeX = GetParam();
    game::Node* first = MakeNode("First", {firstNodeX, 0, 0});
    game::Node* second = MakeNode("Second", {10, 0, 0});
    start->nextNode = first;
    first->nextNode = second;
    DuplicaterController* maker = SpawnAs<DuplicaterController>(Kind(), start);
    EXPECT_EQ(DuplicaterController::Instance(), maker);
    EXPECT_EQ(maker->COUNTER, 1);
    // The wait of 2 s at speed 1 leaves breadcrumbs at 0.7 and 1.4 s. The next would fall at 2.1
    // s, after the cast has begun, so the copy belongs at x 1.4.
    EXPECT_NEAR(FramesUntil([maker] { return maker->CurrentlyCasting(); }), 120, 2);
    EXPECT_TRUE(CastBarShown(maker));
    const glm::vec3 castAt = Pos(maker);
    Frames(45);
    EXPECT_TRUE(VectorsEqual(Pos(maker), castAt)); // stands while casting
    // The second half of the cast: 1.5 s is 90 frames, and 45 have passed.
    EXPECT_NEAR(FramesUntil([this, maker] { return Copy(maker) != nullptr; }), 45, 2);
    DuplicaterController* copy = Copy(maker);
    EXPECT_NEAR(Pos(copy).x, 1.4f, 0.03f);
    if (firstNodeX > 2) {
        EXPECT_EQ(copy->CurrentNode(), start);
        EXPECT_EQ(copy->NextNodeTarget(), first);
    } else {
        EXPECT_EQ(copy->CurrentNode(), first);
        EXPECT_EQ(copy->NextNodeTarget(), second);
    }
    EXPECT_EQ(maker->COUNTER, 2);
    // The maker was spawned directly and added nothing to the total; only the copy raises it from
    // 0 to 1.
    EXPECT_EQ(level->TotalEnemiesAmount(), 1); // the copy counts for the level
    EXPECT_EQ(copy->Object().GetComponent<rg::SpriteRenderer>()->sortingOrder, -2);
    EXPECT_TRUE(copy->IsAppearing());
    EXPECT_EQ(Playing(copy), "Appear");
    EXPECT_FALSE(CastBarShown(maker));
    // "Appear" takes 0.3 s, or 18 frames. 10 frames fall inside it, and the 15 that follow go past
    // its end, when both maker and copy are set free.
    Frames(10);
    EXPECT_TRUE(maker->CurrentlyCasting()); // stands while its copy appears
    EXPECT_NEAR(Pos(copy).x, 1.4f, 0.03f);
    Frames(15);
    EXPECT_FALSE(maker->CurrentlyCasting());
    EXPECT_FALSE(copy->IsAppearing());
    Frames(10);
    EXPECT_GT(Pos(maker).x, castAt.x);
    EXPECT_GT(Pos(copy).x, 1.45f);
    EXPECT_EQ(maker->clones, std::vector<DuplicaterController*>{copy});
}

INSTANTIATE_TEST_SUITE_P(BreadcrumbOnTheWayOrOnANode, DuplicaterCopyTest, ::testing::Values(3.0f, 1.4f));

TEST_F(DuplicaterTest, TheSharedLimitHoldsAndADeathFreesAPlace) {
    level->SetTotalEnemiesAmount(100);
    // 40 units at speed 1 take 40 s, as long as this test can run, so no duplicater reaches the
    // end of the road.
    start->nextNode = MakeNode("Far", {40, 0, 0});
    SpawnAs<DuplicaterController>(Kind(1, 3, 0.5f), start);
    int most = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        Frames(1);
        // The highest count over all frames is kept, because an overshoot that lasted a moment
        // would not show at the end.
        most = std::max(most, Living());
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(DuplicaterController::Instance()->COUNTER, 3);
    // Kills a copy and spares the instance, through which the counter is read. The counter must
    // fall inside Damage, while the body is still lying there.
    Copy(DuplicaterController::Instance())->Damage(1000, BulletEffect::None, 0);
    EXPECT_EQ(DuplicaterController::Instance()->COUNTER, 2);
    EXPECT_GT(FramesUntil([this] { return Living() == 3; }, 10 * 60), 0);
    Frames(10 * 60);
    EXPECT_EQ(Living(), 3);
}

TEST_F(DuplicaterTest, ReachingTheLimitMidCastBreaksItOffUntilADeathThenAFreshWaitRuns) {
    level->SetTotalEnemiesAmount(100);
    const rg::Template* t = Kind(1, 2);
    DuplicaterController* maker = SpawnAs<DuplicaterController>(t, start);
    FramesUntil([maker] { return maker->CurrentlyCasting(); });
    Frames(30);
    // A duplicater spawned from outside takes a place just as a copy does, which brings the count
    // to 2 in the middle of the maker's cast.
    DuplicaterController* other = SpawnAs<DuplicaterController>(t, start); // the limit of 2
    Frames(1);
    EXPECT_FALSE(maker->CurrentlyCasting());
    EXPECT_FALSE(CastBarShown(maker));
    other->Damage(1000, BulletEffect::None, 0);
    // A fresh wait of duplicateTime, not the rest of the broken cast.
    EXPECT_NEAR(FramesUntil([maker] { return maker->CurrentlyCasting(); }), 60, 3);
    // The broken cast had reached 30 of its 90 frames, so a resumed one would show a third of the
    // bar or more.
    EXPECT_LT(CastFill(maker), 0.05f);
}

TEST_F(DuplicaterTest, AHitBreaksTheCastAndItCastsAgainWithoutItsWait) {
    // The wait of 3 s is 180 frames, far from the 30 expected after the hit, so the two cannot be
    // mistaken for each other.
    DuplicaterController* maker = SpawnAs<DuplicaterController>(Kind(3), start);
    FramesUntil([maker] { return maker->CurrentlyCasting(); });
    Frames(30);
    maker->Damage(5, BulletEffect::None, 0);
    EXPECT_FALSE(maker->CurrentlyCasting());
    EXPECT_EQ(Playing(maker), "Hit");
    EXPECT_NEAR(FramesUntil([maker] { return maker->CurrentlyCasting(); }), 30, 2); // timeCastAfterHit
}

TEST_F(DuplicaterTest, EachSpawnLengthensTheWaitAndTheDifficultyIsAppliedOnce) {
    UseSlot(2);
    level->SetTotalEnemiesAmount(100);
    const rg::Template* t = Kind(2);
    // Set on the template before the spawn, so that each spawn adds up to 1 s to the wait.
    t->Root().GetComponent<DuplicaterController>()->duplicateTimeRandomizer = 1;
    DuplicaterController* d = SpawnAs<DuplicaterController>(t, start);
    const float firstWait = d->duplicateTime;
    EXPECT_GE(firstWait, 2);
    EXPECT_LE(firstWait, 3);
    // The second slot setting doubles the health of 100.
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 200);
    d->Damage(1000, BulletEffect::None, 0);
    EXPECT_EQ(d->COUNTER, 0);
    Frames(130);
    DuplicaterController* again = SpawnAs<DuplicaterController>(t, start);
    ASSERT_EQ(again, d);
    // The second spawn adds to the wait the object already has, not to the 2 s of the template. A
    // first wait of 2.6 gives between 2.6 and 3.6.
    EXPECT_GE(again->duplicateTime, firstWait);
    EXPECT_LE(again->duplicateTime, firstWait + 1);
    EXPECT_FLOAT_EQ(again->CurrentHealth(), 200); // not 400
    EXPECT_EQ(again->COUNTER, 1);
}

TEST_F(DuplicaterTest, TheSharedCounterBelongsToTheLevelAndStartsAgainWithIt) {
    // A wait of 100 s keeps copies out of the test, so the counter shows only the direct spawns.
    const rg::Template* t = Kind(100);
    SpawnAs<DuplicaterController>(t, start);
    SpawnAs<DuplicaterController>(t, start);
    EXPECT_EQ(DuplicaterController::Instance()->COUNTER, 2);
    runtime->UnloadScene(scene);
    EXPECT_EQ(DuplicaterController::Instance(), nullptr);
    // Scene, level and start node went with the unloaded scene, so all three members are set anew
    // before the next spawn. The template is an asset and can be used again.
    scene = runtime->CreateScene("Again");
    runtime->SetActiveScene(scene);
    level = MakeLevel();
    start = MakeNode("Start", {0, 0, 0});
    DuplicaterController* first = SpawnAs<DuplicaterController>(t, start);
    EXPECT_EQ(DuplicaterController::Instance(), first);
    // A counter carried over from the first scene would give 3 here.
    EXPECT_EQ(first->COUNTER, 1);
}
