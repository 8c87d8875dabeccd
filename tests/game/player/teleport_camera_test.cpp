// Teleport spots turning the character, and the three camera components on 16:9 and 4:3.
#include <cmath>

#include "combat_fixture.hpp"
#include "game/player/camera_fitting.hpp"

namespace {
constexpr float kDegrees = 57.29578f;
// std::fmod keeps the sign of its first argument, so a negative remainder gets one more turn: -90
// becomes 270.
float Angle(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}
} // namespace

class TeleportSpotTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        LevelWith({Rifle()});
        MakePlayer();
    }
    // The object stays inactive until lookAt and offset are set, so the component first becomes
    // active with its final values. The x scale of 2 lets the test tell a mirrored picture, -2,
    // from an unmirrored one.
    game::PlayerTP* Spot(glm::vec2 at, game::Node* lookAt, glm::vec3 offset = {0, 0, 0}) {
        rg::SceneObject* o = Make("Spot");
        o->SetActive(false);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->GetTransform().SetLocalScale({2, 1, 1});
        auto* spot = o->AddComponent<game::PlayerTP>();
        spot->lookAt = lookAt;
        spot->offset = offset;
        o->SetActive(true);
        return spot;
    }
    float TorsoZ() const { return Angle(player->PlayerTorso()->LocalEulerAngles().z); }
};

TEST_F(TeleportSpotTest, ASpotTurnsTheCharacterTowardsItsNodeOrAwayFromTheSceneCentre) {
    game::Node* node = MakeNode("node", {1, 4, 0});
    struct Case {
        const char* name;
        glm::vec2 at;
        bool withNode;
        bool lookingRight;
        float torso; // degrees, local
    };
    // Angles are measured from where the character lands, the spot plus 0.5 in y. From (-2, 1) it
    // lands at (-2, 1.5), so the node at (1, 4) is 3 across and 2.5 up, about 39.8 degrees. From
    // (4, 1) the node is equally far to the left, and the mirrored torso has the same local angle.
    const Case cases[] = {
        {"no node, left of the origin", {-3, 0}, false, true, 0},
        {"no node, right of the origin: only the flip's correction", {3, 0}, false, false, 180},
        {"level with its node", {1, 0}, true, true, 90},
        {"left of its node", {-2, 1}, true, true, std::atan2(2.5f, 3.0f) * kDegrees},
        {"right of its node: mirrored", {4, 1}, true, false, std::atan2(2.5f, 3.0f) * kDegrees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One player serves all the cases, so torso and facing are reset to keep the previous turn
        // out of the next result.
        player->RotateTorso(0);
        player->FlipChar(false);
        game::PlayerTP* spot = Spot(c.at, c.withNode ? node : nullptr, {0, 0.5f, 0});
        // Position, facing and torso are checked before a frame runs, so SetPlayer has to finish
        // all three by itself.
        spot->SetPlayer(player);
        EXPECT_EQ(player->GetTransform().Position(), glm::vec3(c.at.x, c.at.y + 0.5f, 0));
        EXPECT_EQ(player->IsLookingRight(), c.lookingRight);
        EXPECT_NEAR(TorsoZ(), c.torso, 1e-3f);
        Frames(1); // the spot's own picture faces what it looks at
        EXPECT_EQ(spot->GetTransform().LocalScale().x, c.lookingRight ? 2 : -2);
    }
}

namespace {
struct Screen {
    glm::ivec2 size;
    float aspect;
};
} // namespace

class CameraFitTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        runtime->SetScreenSize({1280, 720});
        rg::SceneObject* o = Make("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform().SetPosition({1, 2, 0});
        camera = o->AddComponent<rg::Camera>();
        camera->orthographicSize = 5;
    }
    rg::Camera* camera = nullptr;
};

TEST_F(CameraFitTest, TheZoomControllerKeepsTheWidthOrShiftsTheCameraSideways) {
    struct Case {
        const char* name;
        bool maintainWidth;
        int adaptPosition;
        glm::ivec2 screen;
        float size;
        glm::vec3 position;
    };
    // Half the width seen at size 5 on 16:9, about 8.89 units. A 4:3 screen needs size 8.89 x 0.75
    // = 6.67 to show as much.
    const float width = 16.0f / 9.0f * 5;
    // Following with the width kept holds the top edge: 2 + 5 = 7 before, 0.33 + 6.67 = 7 after.
    // Following backwards with the size kept holds the left edge: 1 - 8.89 = -7.89 before, -1.22 -
    // 6.67 = -7.89 after.
    const Case cases[] = {
        {"16:9, width kept, not following", true, 0, {1280, 720}, 5, {1, 2, -10}},
        {"4:3, width kept, not following", true, 0, {1024, 768}, width * 0.75f, {1, 2, -10}},
        {"4:3, width kept, following", true, 1, {1024, 768}, width * 0.75f, {1, 2 + 5 - width * 0.75f, -10}},
        {"4:3, size kept, following backwards",
         false,
         -1,
         {1024, 768},
         5,
         {1 - (width - 4.0f / 3 * 5), 2, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime->SetScreenSize({1280, 720});
        camera->SetOrthographicSize(5);
        camera->GetTransform().SetPosition({1, 2, 0});
        rg::SceneObject* o = Make("Zoom");
        auto* zoom = o->AddComponent<game::cameraZoomController>();
        zoom->maintainWidth = c.maintainWidth;
        zoom->adaptPosition = c.adaptPosition;
        // The controller runs one frame on 16:9 before the screen changes, so the expected values
        // start from size 5 at (1, 2).
        Frames(1);
        runtime->SetScreenSize(c.screen);
        Frames(1);
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-4f);
        const glm::vec3 p = camera->GetTransform().Position();
        EXPECT_NEAR(p.x, c.position.x, 1e-4f);
        EXPECT_NEAR(p.y, c.position.y, 1e-4f);
        EXPECT_NEAR(p.z, c.position.z, 1e-4f);
        // All cases share one camera, so this controller must be gone before the next one is
        // measured.
        runtime->Destroy(o);
        Frames(1);
    }
}

TEST_F(CameraFitTest, TheScaleableCameraForcesSixteenByNineAndThePixelPerfectOneFollowsTheWidth) {
    runtime->SetScreenSize({1024, 768});
    Make("Scale")->AddComponent<game::ScaleableCamera>();
    Frames(1);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.4375f);
    EXPECT_NEAR(camera->Aspect(), 16.0f / 9.0f, 1e-6f);
    // The Scale object is still alive here, yet the size has to end at 2.4 instead of 8.4375.
    auto* perfect = Make("Perfect")->AddComponent<game::ResolutionPerfect>();
    perfect->targetWidth = 640;
    perfect->pixelsToUnits = 100;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 480.0f / 100 * 0.5f); // 640 / 1024 x 768 = 480
}
