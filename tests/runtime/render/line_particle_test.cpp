/*
 * Checks the vertices that lines and particle systems add to a frame, and how particles are
 * emitted, age and expire. The tests set up a component, advance time with Frames or Simulate
 * where needed, then read the built frame in pixels, 100 to a unit around (400, 300). Vertices
 * come in groups of six, two triangles for each line piece or particle, so an index such as 7
 * means the second vertex of the second group.
 */
#include <gtest/gtest.h>

#include "render_fixture.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/render/particle_system.hpp"

namespace {

TEST_F(RenderTest, LineIsAStripColouredByItsGradient) {
    auto* line = Make("Laser")->AddComponent<rg::LineRenderer>();
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.1f);
    rg::Gradient g;
    // The green key at 0.25 lies at x = -1 + 0.25 x 2 = -0.5 units, which is pixel 350, where the
    // first piece ends.
    g.keys = {{0, rg::Color::Red()}, {0.25f, rg::Color::Green()}, {1, {0, 0, 1, 0}}};
    line->SetColorGradient(g);
    const auto& v = renderer->BuildFrame().Vertices();
    // Cut at the gradient key: two pieces of six vertices.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, rg::Color::Red());
    EXPECT_EQ(v[0].position, glm::vec2(300, 290)) << "half of 0.2 units below the start";
    EXPECT_EQ(v[1].color, rg::Color::Green());
    EXPECT_NEAR(v[1].position.x, 350, 1e-3);
    EXPECT_EQ(v[7].color, rg::Color(0, 0, 1, 0));
    EXPECT_NEAR(v[7].position.x, 500, 1e-3);
    EXPECT_NEAR(v[7].position.y, 295, 1e-3) << "half of the end width";

    line->useWorldSpace = false;
    // The start corner (-1, -0.1) turns by 90 degrees to (0.1, -1), which is pixel (410, 200).
    line->GetTransform().SetEulerAngles({0, 0, 90});
    const auto& turned = renderer->BuildFrame().Vertices();
    EXPECT_NEAR(turned[0].position.x, 410, 1e-3) << "local points turn with the object";
    EXPECT_NEAR(turned[0].position.y, 200, 1e-3);

    line->SetPositionCount(1);
    EXPECT_TRUE(renderer->BuildFrame().Commands().empty()) << "one point draws nothing";
}

class ParticleTest : public RenderTest {
protected:
    // Equal ends in the lifetime and speed ranges and zero spread leave nothing to chance, so the
    // tests can expect exact counts.
    rg::ParticleSystem* MakeSystem() {
        auto* ps = Make("Flame")->AddComponent<rg::ParticleSystem>();
        ps->emissionRate = 10;
        ps->startLifetime = {1.45f, 1.45f};
        ps->startSpeed = {1, 1};
        ps->spread = 0;
        ps->direction = {1, 0};
        return ps;
    }
};

TEST_F(ParticleTest, EmitsAtItsRateAndParticlesExpire) {
    auto* ps = MakeSystem();
    EXPECT_TRUE(ps->IsPlaying()) << "plays on awake";
    Frames(60);
    EXPECT_EQ(ps->ParticleCount(), 10) << "10 a second for one second";
    Frames(60);
    // After 2 s, particles emitted before 0.55 s are gone. That limit falls midway between two
    // emissions, so small timing errors cannot change the count of 15.
    EXPECT_EQ(ps->ParticleCount(), 15) << "the first ones lived 1.45 s";
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());
    // 91 frames are about 1.52 s, just longer than the 1.45 s that the youngest particle can live.
    Frames(91);
    EXPECT_EQ(ps->ParticleCount(), 0) << "a stopped system emits no more";
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ps->Emit(500);
    ps->maxParticles = 20;
    ps->Clear();
    ps->Emit(50);
    EXPECT_EQ(ps->ParticleCount(), 20) << "never more than maxParticles";
}

TEST_F(ParticleTest, NonLoopingSystemStopsAtItsDuration) {
    auto* ps = MakeSystem();
    ps->looping = false;
    ps->duration = 0.5f;
    Frames(60);
    EXPECT_FALSE(ps->IsPlaying());
    // 10 a second for 0.5 s gives 5, and after 1 s none of them has reached the end of its 1.45 s.
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleTest, WorldParticlesStayBehindLocalOnesFollow) {
    auto* world = MakeSystem();
    auto* local = MakeSystem();
    local->worldSpace = false;
    Frames(6); // one particle each, 0.1 s old at most
    world->GetTransform().SetPosition({3, 0, 0});
    local->GetTransform().SetPosition({3, 0, 0});
    ASSERT_EQ(world->ParticleCount(), 1);
    ASSERT_EQ(local->ParticleCount(), 1);
    EXPECT_LT(world->Particles()[0].position.x, 0.2f) << "world space: where it was emitted";
    renderer->BuildFrame();
    glm::vec2 centre(0);
    const auto& v = renderer->LastFrame().Vertices();
    ASSERT_EQ(v.size(), 12u);
    // Vertices 9 and 10 repeat corners 6 and 8, so these four are the distinct corners and their
    // mean is the centre of the second system's particle.
    for (int i : {6, 7, 8, 11})
        centre += v[size_t(i)].position / 4.0f;
    EXPECT_NEAR(centre.x, 400 + 300, 1e-3) << "local space: drawn where the emitter now is";
}

TEST_F(ParticleTest, SizeAndColourChangeOverLife) {
    auto* ps = MakeSystem();
    ps->startSize = {1, 1};
    ps->sizeOverLifetime = {1, 0};
    ps->colorOverLifetime = rg::Gradient(rg::Color::White(), {1, 0, 0, 0});
    // With no emission of its own, the system holds just the one particle whose age is known.
    ps->emissionRate = 0;
    ps->Emit(1);
    ps->Simulate(0.725f); // half of its life
    const auto& v = renderer->BuildFrame().Vertices();
    ASSERT_EQ(v.size(), 6u);
    // Vertices 0 and 2 are opposite corners, so their distance in x is the full width: 1 unit x
    // 0.5 = 50 pixels.
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 50, 1e-3) << "half size at half life";
    EXPECT_NEAR(v[0].color.g, 0.5f, 1e-5);
    EXPECT_NEAR(v[0].color.a, 0.5f, 1e-5);
}

} // namespace
