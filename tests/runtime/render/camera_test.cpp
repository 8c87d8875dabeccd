/*
 * Checks how a camera maps world points to pixels and back, where its aspect ratio comes from, and
 * which camera counts as the main one. The tests work on the runtime, camera and cameraObject set
 * up by the fixture, where the camera shows 3 units above and below its centre. The aspect and
 * main camera tests change that state in steps, so the order of their lines matters.
 */
#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace {

struct ScreenCase {
    const char* what;
    glm::ivec2 screen;
    // Zero means not forced: the width then follows the screen, so 800x600 gives a half width of 3
    // x 800 / 600 = 4 units.
    float forcedAspect;
    glm::vec3 cameraPosition;
    glm::vec3 world;
    glm::vec2 expectedPixel;
};

TEST_F(RenderTest, WorldAndScreenPointsMapBothWays) {
    const ScreenCase cases[] = {
        {"centre of the view is the centre of the screen", {800, 600}, 0, {0, 0, -10}, {0, 0, 0}, {400, 300}},
        {"top right corner of a 4:3 view", {800, 600}, 0, {0, 0, -10}, {4, 3, 0}, {800, 600}},
        {"lower left corner", {800, 600}, 0, {0, 0, -10}, {-4, -3, 0}, {0, 0}},
        {"the camera's position moves the view", {800, 600}, 0, {2, 1, -10}, {2, 1, 0}, {400, 300}},
        {"a forced 16:9 view is stretched over a 4:3 screen",
         {800, 600},
         16.0f / 9.0f,
         {0, 0, -10},
         {16.0f / 3.0f, 3, 0},
         {800, 600}},
        {"a wide screen shows more width", {1200, 600}, 0, {0, 0, -10}, {6, -3, 0}, {1200, 0}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The camera is shared by all cases, so each one sets all its inputs; otherwise the forced
        // 16:9 would carry over into the wide screen case.
        runtime->SetScreenSize(c.screen);
        camera->SetAspect(c.forcedAspect);
        cameraObject->GetTransform().SetPosition(c.cameraPosition);
        const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.expectedPixel.x, 1e-3);
        EXPECT_NEAR(screen.y, c.expectedPixel.y, 1e-3);
        EXPECT_NEAR(screen.z, c.world.z - c.cameraPosition.z, 1e-4)
            << "z is the distance in front of the camera";
        // The depth in screen.z goes back in as well, since x and y alone could not restore the
        // world z.
        const glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(back.z, c.world.z, 1e-4);
    }
}

TEST_F(RenderTest, AspectFollowsTheScreenUnlessForced) {
    runtime->SetScreenSize({1280, 720});
    EXPECT_NEAR(camera->Aspect(), 16.0f / 9.0f, 1e-6);
    camera->SetAspect(4.0f / 3.0f);
    runtime->SetScreenSize({1000, 1000});
    EXPECT_NEAR(camera->Aspect(), 4.0f / 3.0f, 1e-6);
    camera->ResetAspect();
    EXPECT_NEAR(camera->Aspect(), 1.0f, 1e-6);
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOne) {
    auto* other = Make("Other")->AddComponent<rg::Camera>();
    EXPECT_EQ(rg::Camera::Main(*runtime), camera) << "tagged, though created first";
    cameraObject->SetTag("Untagged");
    EXPECT_EQ(rg::Camera::Main(*runtime), camera) << "first live camera";
    // An inactive object and a disabled component both drop out of the choice, and with no
    // candidate left the result is null.
    cameraObject->SetActive(false);
    EXPECT_EQ(rg::Camera::Main(*runtime), other);
    other->SetEnabled(false);
    EXPECT_EQ(rg::Camera::Main(*runtime), nullptr);
}

} // namespace
