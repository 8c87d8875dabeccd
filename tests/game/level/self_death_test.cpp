/*
 * Checks that a pooled object goes back to its pool once its lifetime in game time has run out.
 * Each test takes an object from a template built in SetUp, sets its lifetime and counts frames.
 */
#include <memory>

#include "game/level/self_death.hpp"
#include "runtime/pool.hpp"
#include "runtime/template.hpp"
#include "runtime_fixture.hpp"

class SelfDeathTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto* root = runtime->CreatePrototype("Sound");
        root->AddComponent<game::SelfDeath>();
        // The assets take ownership of the template; the fixture keeps only a pointer for
        // spawning.
        sound = runtime->GetAssets().Add("templates/test_sound.json", std::make_unique<rg::Template>(root));
    }
    game::SelfDeath* Take() {
        return runtime->GetPool().Spawn(*sound, {0, 0, 0})->GetComponent<game::SelfDeath>();
    }
    const rg::Template* sound = nullptr;
};

TEST_F(SelfDeathTest, ReturnsToThePoolAfterItsLifetimeInGameSeconds) {
    game::SelfDeath* s = Take();
    s->SetlifeTime(0.5f);
    EXPECT_EQ(s->lifeTime(), 0.5f);
    Frames(10);
    runtime->GetClock().SetTimeScale(0); // paused: the lifetime stands still
    Frames(60);
    EXPECT_TRUE(s->Object().ActiveSelf());
    runtime->GetClock().SetTimeScale(1);
    // 0.5 s is 30 frames: 10 ran before the pause and 21 run here, one spare for float rounding.
    Frames(21);
    EXPECT_FALSE(s->Object().ActiveSelf());
    EXPECT_EQ(runtime->GetPool().FreeCount(*sound), 1u);
}

TEST_F(SelfDeathTest, MinusOneNeverReturns) {
    game::SelfDeath* s = Take();
    s->SetlifeTime(-1);
    Frames(600);
    EXPECT_TRUE(s->Object().ActiveSelf());
}

TEST_F(SelfDeathTest, AReusedObjectIsNotReturnedByItsEarlierCountdown) {
    game::SelfDeath* s = Take();
    s->SetlifeTime(0.5f);
    runtime->GetPool().Despawn(&s->Object()); // returned early by its user
    game::SelfDeath* again = Take();
    ASSERT_EQ(again, s);
    again->SetlifeTime(2);
    // 60 frames are 1 s, past the first countdown's 0.5 s; 62 more pass the new 2 s.
    Frames(60);
    EXPECT_TRUE(again->Object().ActiveSelf());
    Frames(62);
    EXPECT_FALSE(again->Object().ActiveSelf());
}
