// The player's input: taps on teleport spots, both aim modes with real fingers and the
// mouse, presses that begin on the UI, and the half-screen queries.
#include <cmath>

#include "combat_fixture.hpp"
#include "game/player/aim_mode.hpp"
#include "runtime/template.hpp"

class PlayerInputTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        sounds = MakeSounds();
        teleport = Clip("sounds/teleport.wav");
        LevelWith({Rifle(10, 0)});
        spotA = Spot("A", {-3, -2});
        spotB = Spot("B", {3, -2});
        corner = Spot("Corner", {-8.5f, -4.7f}); // under screen point (0, 0)
        MakePlayer();
        player->teleportSound = teleport;
        spotA->SetPlayer(player);
        player->CurrentTP = spotA;
    }
    game::PlayerTP* Spot(const std::string& name, glm::vec2 at) {
        rg::SceneObject* o = Make(name);
        o->SetActive(false);
        o->SetLayer(9);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<rg::BoxCollider2D>()->size = {1.2f, 1.2f};
        auto* spot = o->AddComponent<game::PlayerTP>();
        o->SetActive(true);
        return spot;
    }
    // A touch of `frames` frames at a screen point; the release is in the frame after.
    void Touch(glm::vec2 screen, int frames, int finger = 1) {
        Press(screen, finger);
        Frames(frames);
        Lift(screen, finger);
        Frames(1);
    }
    int Teleports() const {
        int n = 0;
        for (const std::string& name : OneShots())
            n += name == "sounds/teleport.wav";
        return n;
    }
    // The torso's right axis as drawn.
    glm::vec2 TorsoPointing() const {
        return glm::normalize(glm::vec2(player->PlayerTorso()->LocalToWorld() * glm::vec4(1, 0, 0, 0)));
    }
    glm::vec2 Towards(glm::vec2 world) const {
        return glm::normalize(world - glm::vec2(player->PlayerTorso()->Position()));
    }
    bool Firing() const { return manager->CurrentlyShoting; }

    game::EnemySoundController* sounds = nullptr;
    const rg::AudioClip* teleport = nullptr;
    game::PlayerTP *spotA = nullptr, *spotB = nullptr, *corner = nullptr;
};

TEST_F(PlayerInputTest, AQuickTapOnAnotherSpotMovesTheCharacterThereAndPlaysTheTeleport) {
    struct Case {
        const char* name;
        glm::vec2 at;
        int heldFrames; // frames between press and release
    };
    const Case cases[] = {
        {"held 0.31 s: no tap", Screen({3, -2}), 18},
        {"a release at screen point (0, 0)", {0, 0}, 3},
        {"a tap on the spot it stands on", Screen({-3, -2}), 3},
        {"a tap within 0.3 s", Screen({3, -2}), 16},
    };
    int teleports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerTP* before = player->CurrentTP;
        Touch(c.at, c.heldFrames);
        const bool moved = c.at == Screen({3, -2}) && c.heldFrames < 18;
        EXPECT_EQ(player->CurrentTP, moved ? spotB : before);
        teleports += moved;
        EXPECT_EQ(Teleports(), teleports);
    }
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(3, -2, 0)) << "at once, on the spot";
    EXPECT_TRUE(spotB->HasPlayer());
    EXPECT_FALSE(spotA->HasPlayer());
}

TEST_F(PlayerInputTest, AFingerAimsTheTorsoAtItsPointAndFiresWhileItStaysDown) {
    const glm::vec2 target(-4, 3); // up and to the left of the character
    Press(Screen(target));
    Frames(1);
    EXPECT_TRUE(player->CurrentlyAiming());
    EXPECT_FALSE(Firing()) << "the press frame only starts the aim";
    Frames(1);
    EXPECT_TRUE(Firing());
    EXPECT_FALSE(player->IsLookingRight());
    EXPECT_EQ(player->GetTransform().LocalScale(), glm::vec3(-1, 1, 1));
    const glm::vec2 want = Towards(target);
    EXPECT_NEAR(glm::dot(TorsoPointing(), want), 1, 1e-4f) << "drawn pointing at the finger";
    EXPECT_NEAR(glm::dot(glm::vec2(player->Source()->Right()), want), 1, 1e-4f) << "bullets leave that way";
    Drag(Screen({5, 3}));
    Frames(1);
    EXPECT_TRUE(player->IsLookingRight());
    EXPECT_NEAR(glm::dot(TorsoPointing(), Towards({5, 3})), 1, 1e-4f);
    Lift(Screen({5, 3}));
    Frames(1);
    EXPECT_FALSE(Firing());
    EXPECT_FALSE(player->CurrentlyAiming());
}

TEST_F(PlayerInputTest, AFingerRestingOnATeleportSpotFiresOnlyAfterAFifthOfASecond) {
    Press(Screen({3, -2}));
    Frames(12); // 0.2 s
    EXPECT_FALSE(Firing());
    Frames(2);
    EXPECT_TRUE(Firing());
    Frames(10);
    Lift(Screen({3, -2}));
    Frames(1);
    EXPECT_EQ(player->CurrentTP, spotA) << "held too long for a tap";
}

TEST_F(PlayerInputTest, APressThatBeginsOnAButtonNeitherAimsNorFiresUntilItIsLifted) {
    const glm::quat before = player->PlayerTorso()->Rotation();
    Press({1210, 250}); // the special button
    Frames(1);
    EXPECT_TRUE(player->touchedUiElement);
    Drag(Screen({5, 4}));
    Frames(20);
    EXPECT_FALSE(Firing());
    EXPECT_EQ(player->PlayerTorso()->Rotation(), before);
    Lift(Screen({5, 4}));
    Frames(1);
    HoldFireAt({5, 4}, 2);
    EXPECT_TRUE(Firing()) << "the next press aims again";
}

// On a phone the UI check of a held finger looks where that finger is now: the pointer
// follows the first touch, so a finger slid onto a button before the first shot does not fire.
TEST_F(PlayerInputTest, AFingerSlidOntoAButtonBeforeTheFirstShotDoesNotFire) {
    Press(Screen({5, 3}));
    Frames(1);
    EXPECT_TRUE(player->CurrentlyAiming());
    Drag({1210, 250}); // the special button
    Frames(3);
    EXPECT_FALSE(Firing());
    Drag(Screen({5, 3}));
    Frames(1);
    EXPECT_TRUE(Firing()) << "back on the field it fires";
}

TEST_F(PlayerInputTest, OnADesktopWithoutFingersTheLeftButtonAimsAndFiresOnlyWithTheRightOneHeld) {
    In().SetMouseIsFinger(false);
    In().PointerMove(Screen({5, 3}));
    In().PointerButton(0, true);
    Frames(3);
    EXPECT_TRUE(player->CurrentlyAiming());
    EXPECT_NEAR(glm::dot(TorsoPointing(), Towards({5, 3})), 1, 1e-4f);
    EXPECT_FALSE(Firing());
    In().PointerButton(1, true);
    Frames(1);
    EXPECT_TRUE(Firing());
    In().PointerButton(1, false);
    In().PointerButton(0, false);
    Frames(1);
    EXPECT_FALSE(Firing());
    // The mouse as finger 0 (the desktop's own way): the left button alone aims and fires.
    In().SetMouseIsFinger(true);
    In().PointerButton(0, true);
    Frames(2);
    EXPECT_TRUE(Firing());
}

TEST_F(PlayerInputTest, SplitScreenAimingTurnsPastTheDeadZoneAndTheLeftHalfFires) {
    game::PlayerController::AIM_MODE() = game::AimMode::UpDown;
    rg::SceneObject* markerRoot = Prototype("Marker", nullptr);
    player->point =
        runtime->GetAssets().Add("templates/marker.json", std::make_unique<rg::Template>(markerRoot));
    const glm::quat before = player->PlayerTorso()->Rotation();
    Press({900, 300});
    Frames(1);
    ASSERT_NE(player->pr, nullptr) << "the marker where the finger went down";
    Drag({908, 300}); // 8 pixels: inside the dead zone
    Frames(1);
    EXPECT_EQ(player->PlayerTorso()->Rotation(), before);
    Drag({911, 300});
    Frames(1);
    EXPECT_NEAR(glm::dot(TorsoPointing(), glm::vec2(1, 0)), 1, 1e-4f);
    Drag({911, 302}); // once turned, every move turns it
    Frames(1);
    EXPECT_NEAR(glm::dot(TorsoPointing(), glm::normalize(glm::vec2(11, 2))), 1, 1e-4f);
    EXPECT_FALSE(Firing());
    Press({300, 300}, 2);
    Frames(1);
    EXPECT_TRUE(Firing());
    Lift({300, 300}, 2);
    Frames(2); // a finger that ends still counts as held in its last frame
    EXPECT_FALSE(Firing());
    // The aiming finger slides into the left half: still the aiming finger, it does not fire.
    Drag({200, 300});
    Frames(2);
    EXPECT_FALSE(Firing());
    Lift({200, 300});
    Frames(1);
    EXPECT_EQ(player->pr, nullptr);
    EXPECT_EQ(player->aimIndex, -1);
}

TEST_F(PlayerInputTest, ATouchOnTheMiddleLineCountsForTheFiringHalfButNotForItsPosition) {
    game::PlayerController::AIM_MODE() = game::AimMode::UpDown;
    Press({640, 200});
    In().PointerMove({17, 23}); // a mouse moved after it: the pointer is no longer the touch
    Frames(2);
    EXPECT_TRUE(player->GetInputShotHalfScreen(game::InputStatus::Holding));
    EXPECT_EQ(player->GetInputShotPosHalfScreen(game::InputStatus::Holding), glm::vec2(17, 23));
    EXPECT_FALSE(player->GetInputAimHalfScreen(game::InputStatus::Holding));
}
