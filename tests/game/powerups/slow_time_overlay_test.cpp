// The slow-time rings: the outer ring grows to its end size, then the inner ring sweeps from
// its template size to full over the power-up's time; hurried, both finish at once; a pooled
// overlay runs its next time at the plain speed again.
#include "powerup_fixture.hpp"

using game::PopupType;

namespace {
glm::vec2 Scale2(const rg::Transform& t) {
    return glm::vec2(t.LocalScale());
}
} // namespace

TEST_F(PowerUpTest, TheOuterRingGrowsFirstThenTheInnerRingSweepsOverThePowerUpsTime) {
    rg::SceneObject* o = runtime->GetPool().Spawn(*OverlayTemplate(), {0, 0, 0});
    auto* rings = o->GetComponent<game::TimeSlowsDownEffect>();
    rg::Transform& inner = *o->GetTransform().Children().front();
    Frames(1);
    rings->StartIt(4); // its first step comes at once
    Frames(10);        // 3 scale units a second along the diagonal to (1, 1): 0.47 s in all
    glm::vec2 outer = Scale2(o->GetTransform());
    EXPECT_NEAR(outer.x, outer.y, 1e-6f);
    EXPECT_NEAR(glm::length(outer), 3 * 11 / 60.0f, 1e-3f);
    EXPECT_EQ(Scale2(inner), glm::vec2(0.2f)) << "waits for the outer ring";
    Frames(20);
    EXPECT_EQ(Scale2(o->GetTransform()), glm::vec2(1));
    EXPECT_EQ(rings->inCircleStartSize, glm::vec2(0.2f));
    Frames(60); // the inner ring: 1.1 scale units along the diagonal per 4 s
    const float swept = glm::length(Scale2(inner) - glm::vec2(0.2f));
    EXPECT_NEAR(swept, 1.1f / 4 * (60 + 1) / 60.0f, 0.01f);
    // From 0.2 the ring needs 0.8 * sqrt(2) / (1.1 / 4) = 4.1 s after the outer ring: longer than the
    // power-up, whose end normally hurries it.
    Frames(180); // 4.5 s from the start
    EXPECT_TRUE(o->ActiveSelf());
    Frames(10);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(Scale2(inner), glm::vec2(1));
}

TEST_F(PowerUpTest, HurriedWhileTheOuterRingGrowsBothRingsFinishAtThirtyTimesTheSpeed) {
    rg::SceneObject* o = runtime->GetPool().Spawn(*OverlayTemplate(), {0, 0, 0});
    auto* rings = o->GetComponent<game::TimeSlowsDownEffect>();
    rings->StartIt(4);
    Frames(5);
    ASSERT_LT(o->GetTransform().LocalScale().x, 1);
    rings->GlobalSpeed = 30;
    // The rest of the outer ring in a frame or two, the inner ring's 1.13 units at 8.25 a
    // second in about 0.14 s.
    Frames(12);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(runtime->GetPool().FreeCount(*OverlayTemplate()), 1u);
}

TEST_F(PowerUpTest, ASecondSlowTimeReusesThePooledRingsAtThePlainSpeed) {
    game::Popup* slow = Kind(PopupType::TimeSlowsDown, 2);
    slow->enemyTimeSlow = 0.5f;
    MakeManager();
    Collect(slow);
    Tap();
    game::TimeSlowsDownEffect* first = Overlay();
    ASSERT_NE(first, nullptr);
    Frames(120 + 15); // the effect ends at 2 s and hurries the rings home
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(runtime->GetPool().FreeCount(*OverlayTemplate()), 1u);

    Collect(slow);
    Tap();
    ASSERT_EQ(Overlay(), first) << "the pooled overlay";
    EXPECT_FLOAT_EQ(first->GlobalSpeed, 1);
    EXPECT_EQ(first->GetTransform().LocalScale(), glm::vec3(3 / 60.0f / std::sqrt(2.0f) * glm::vec2(1), 0))
        << "started again from nothing";
    Frames(60);
    EXPECT_FLOAT_EQ(first->GlobalSpeed, 1);
    EXPECT_TRUE(first->Object().ActiveSelf()) << "not hurried";
    EXPECT_LT(first->GetTransform().Children().front()->LocalScale().x, 0.5f);
}
