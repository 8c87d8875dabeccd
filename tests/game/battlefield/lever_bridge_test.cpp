/*
 * Tests levers and the bridges they move, in simulated time at 60 frames a second. A pull sends
 * OnLeverDown to the lever's actions, and a timer later raises the lever and sends OnLeverUp. Some
 * tests put a RecordingAction on the lever to see when those calls arrive, others connect a real
 * Bridge or drive the bridge directly. The last one adds a LevelManager, whose timeline finally
 * locks the levers down. Tests step one frame after building their objects, before they use them.
 */
#include "battlefield_fixture.hpp"
#include "game/battlefield/bridge.hpp"
#include "game/battlefield/lever.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/render/sprite_renderer.hpp"

using game::Bridge;
using game::Lever;

class LeverBridgeTest : public BattlefieldTest {
protected:
    // The animations carry the names the lever plays: \"Active\" on a pull, \"InActive\" when it
    // goes up. Each has two sprites at 10 fps, so it counts as playing for only 12 frames.
    Lever* MakeLever(std::vector<game::IAction*> actions, float deactivateSeconds) {
        auto* o = Make("Lever");
        o->AddComponent<rg::SpriteRenderer>();
        auto* animator = o->AddComponent<game::SpriteAnimator>();
        animator->animations = {Sequence("Active", 2), Sequence("InActive", 2)};
        auto* lever = o->AddComponent<Lever>();
        lever->actions = std::move(actions);
        lever->deactivateSeconds = deactivateSeconds;
        return lever;
    }
    // A bridge drawn `height` units high with its top edge at y = 5.
    Bridge* MakeBridge(float height, float targetDown, float downPerSecond) {
        auto* o = Make("Bridge");
        auto* sr = o->AddComponent<rg::SpriteRenderer>();
        sr->size = {2, height};
        // The position is the centre of the bridge, so a height of 3 puts it at 3.5 and the top
        // edge at 3.5 + 1.5 = 5. A bridge must shift its centre as its height changes to keep that
        // edge in place.
        o->GetTransform().SetPosition({0, 5 - height / 2, 0});
        auto* bridge = o->AddComponent<Bridge>();
        bridge->targetDown = targetDown;
        bridge->downPerSecond = downPerSecond;
        return bridge;
    }
    static float TopEdge(Bridge* b) { return b->GetTransform().Position().y + b->Height() / 2; }
    // Frames until the bridge stops moving; -1 after 10 s.
    int FramesUntilStill(Bridge* b) {
        // The limit of 600 frames keeps a bridge that never settles from hanging the test. Each
        // check follows a step, so the smallest answer is 1 even for a bridge already at rest.
        for (int i = 1; i <= 600; ++i) {
            Frames(1);
            if (!b->InMiddle()) return i;
        }
        return -1;
    }
};

TEST_F(LeverBridgeTest, APullDrivesItsActionsInOrderAndTheLeverGoesUpAfterItsTime) {
    auto* first = Make("First")->AddComponent<RecordingAction>();
    auto* second = Make("Second")->AddComponent<RecordingAction>();
    Lever* lever = MakeLever({first, second}, 10);
    Frames(1);
    double pulledAt = Now();
    lever->OnLeverDown();
    EXPECT_TRUE(lever->IsLeverDown());
    ASSERT_NE(lever->animator->PlayingAnimation(), nullptr);
    EXPECT_EQ(lever->animator->PlayingAnimation()->name, "Active");
    ASSERT_EQ(first->downs.size(), 1u);
    ASSERT_EQ(second->downs.size(), 1u);
    // 10 s are 600 frames: after 599 the lever is still down, after 601 it is up. The \"InActive\"
    // sequence has then only just begun, so PlayingAnimation() is not yet null below.
    Frames(599);
    EXPECT_TRUE(lever->IsLeverDown());
    EXPECT_TRUE(first->ups.empty());
    Frames(2);
    EXPECT_FALSE(lever->IsLeverDown());
    EXPECT_EQ(lever->animator->PlayingAnimation()->name, "InActive");
    ASSERT_EQ(first->ups.size(), 1u);
    // The tolerance is two frames, as a timer can only fire on a frame.
    EXPECT_NEAR(first->ups[0] - pulledAt, 10.0, 1.0 / 30);
    EXPECT_EQ(second->ups.size(), 1u);
}

TEST_F(LeverBridgeTest, EveryPullHasItsOwnResetTimer) {
    auto* action = Make("A")->AddComponent<RecordingAction>();
    Lever* lever = MakeLever({action}, 2);
    Frames(1);
    double first = Now();
    lever->OnLeverDown();
    Frames(60);
    lever->OnLeverDown(); // the first timer is not cancelled
    // 122 frames after the first pull its 120-frame timer has fired, while the second pull's timer
    // is not due until frame 180. A pull that restarted a shared timer would leave ups empty here.
    Frames(62);
    ASSERT_GE(action->ups.size(), 1u);
    EXPECT_NEAR(action->ups[0] - first, 2.0, 1.0 / 30);
    EXPECT_FALSE(lever->IsLeverDown());
}

TEST_F(LeverBridgeTest, ALeverWithoutActionsIgnoresPulls) {
    Lever* lever = MakeLever({}, 1);
    Frames(1);
    // The pull is dropped entirely: neither the state nor the animation changes.
    lever->OnLeverDown();
    EXPECT_FALSE(lever->IsLeverDown());
    EXPECT_EQ(lever->animator->PlayingAnimation(), nullptr);
}

TEST_F(LeverBridgeTest, UpOnALeverThatIsUpDrivesItsActionsUpAgain) {
    auto* action = Make("A")->AddComponent<RecordingAction>();
    Lever* lever = MakeLever({action}, 1);
    Frames(1);
    // No pull came before this, so an action has to cope with an up that has no matching down.
    lever->OnLeverUp();
    EXPECT_EQ(action->ups.size(), 1u);
    EXPECT_FALSE(lever->IsLeverDown());
}

TEST_F(LeverBridgeTest, KeysDAndSPullAndReleaseEveryLever) {
    auto* a = Make("A")->AddComponent<RecordingAction>();
    auto* b = Make("B")->AddComponent<RecordingAction>();
    // With 100 s timers, the raise seen after S can come only from the key.
    Lever* one = MakeLever({a}, 100);
    Lever* two = MakeLever({b}, 100);
    Frames(1);
    PressKey(rg::Key::D);
    EXPECT_TRUE(one->IsLeverDown());
    EXPECT_TRUE(two->IsLeverDown());
    PressKey(rg::Key::S);
    EXPECT_FALSE(one->IsLeverDown());
    EXPECT_FALSE(two->IsLeverDown());
    EXPECT_EQ(a->downs.size(), 1u);
    EXPECT_EQ(a->ups.size(), 1u);
}

TEST_F(LeverBridgeTest, ADisabledLeverDropsItsActionsForGood) {
    auto* action = Make("A")->AddComponent<RecordingAction>();
    Lever* lever = MakeLever({action}, 1);
    Frames(1);
    lever->SetEnabled(false);
    lever->SetEnabled(true);
    // Disabling emptied the action list and enabling did not refill it, so this lever now ignores
    // pulls like one built without actions.
    lever->OnLeverDown();
    EXPECT_TRUE(action->downs.empty());
    EXPECT_FALSE(lever->IsLeverDown());
}

TEST_F(LeverBridgeTest, ABridgeComesDownInOneSecondKeepingItsTopEdge) {
    Bridge* bridge = MakeBridge(3, 1, 2);
    Frames(1);
    // MakeBridge sets no targetUp; after the first frame it must equal the drawn height.
    EXPECT_FLOAT_EQ(bridge->targetUp, 3);
    EXPECT_FALSE(bridge->IsBridgeDown());
    bridge->OnLeverDown();
    EXPECT_TRUE(bridge->InMiddle());
    EXPECT_FALSE(bridge->IsBridgeDown()); // a lowering bridge is not crossable
    int frames = FramesUntilStill(bridge);
    // From height 3 to 1 at 2 units per second takes 1 s, or 60 frames.
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_TRUE(bridge->IsBridgeDown());
    EXPECT_FLOAT_EQ(bridge->Height(), 1);
    EXPECT_NEAR(TopEdge(bridge), 5, 1e-4);

    bridge->OnLeverUp();
    EXPECT_TRUE(bridge->IsBridgeDown()); // crossable until fully risen
    Frames(30);
    EXPECT_TRUE(bridge->IsBridgeDown());
    FramesUntilStill(bridge);
    EXPECT_FALSE(bridge->IsBridgeDown());
    EXPECT_FLOAT_EQ(bridge->Height(), 3);
    EXPECT_NEAR(TopEdge(bridge), 5, 1e-4);
}

TEST_F(LeverBridgeTest, ARaiseDuringTheLoweringIsDroppedAndTheBridgeEndsDown) {
    Bridge* bridge = MakeBridge(3, 1, 2);
    // The 0.5 s reset comes at about frame 30, halfway through the 60 frames of lowering. The
    // bridge ignores a raise while it is moving and does not keep it for later, so the lever ends
    // up and the bridge down.
    Lever* lever = MakeLever({bridge}, 0.5f);
    Frames(1);
    lever->OnLeverDown();
    Frames(40); // the lever went up at 0.5 s, the bridge was still lowering
    EXPECT_FALSE(lever->IsLeverDown());
    FramesUntilStill(bridge);
    EXPECT_TRUE(bridge->IsBridgeDown());
    EXPECT_FLOAT_EQ(bridge->Height(), 1);
    Frames(120);
    EXPECT_TRUE(bridge->IsBridgeDown()); // stays down until the next pull and reset
}

TEST_F(LeverBridgeTest, HeightsLessThanAUnitApartStillComeDown) {
    // The whole way is only 0.5 units, about 30 frames at this speed.
    Bridge* bridge = MakeBridge(1.5f, 1, 1);
    Frames(1);
    bridge->OnLeverDown();
    FramesUntilStill(bridge);
    EXPECT_TRUE(bridge->IsBridgeDown());
}

TEST_F(LeverBridgeTest, ABridgeWithoutSpeedReportsAndStays) {
    Bridge* bridge = MakeBridge(3, 1, 0);
    Frames(1);
    bridge->OnLeverDown();
    EXPECT_FALSE(bridge->InMiddle());
    EXPECT_FLOAT_EQ(bridge->Height(), 3);
    EXPECT_FALSE(runtime->Log().Lines().empty());
}

TEST_F(LeverBridgeTest, AfterTheWholeTimelineEveryLeverGoesDownForGood) {
    auto* o = Make("Level");
    // The level is off until its waves are filled in, so it is enabled with the finished list.
    o->SetActive(false);
    auto* level = o->AddComponent<game::LevelManager>();
    level->spawn = false;
    level->waves = {game::Wave{{}, 2, 1}, game::Wave{{}, 4, 1}}; // 1 + 1 + 4 = 6 s
    o->SetActive(true);
    Bridge* bridge = MakeBridge(3, 1, 10);
    Lever* lever = MakeLever({bridge}, 0.5f);
    Frames(1);
    ASSERT_FLOAT_EQ(level->TotalLevelTime(), 6);
    // With the frame above this makes 356, just short of the 360 frames in 6 s; the 10 below carry
    // the clock past the end.
    Frames(355);
    EXPECT_FALSE(lever->IsLeverDown());
    Frames(10);
    EXPECT_TRUE(lever->IsLeverDown());
    EXPECT_FALSE(lever->CanLeverUp());
    // Two seconds cover the lever's 0.5 s timer four times over, and the direct call after them
    // shows that a plain raise is refused too.
    Frames(120); // its own reset timer ran out: ignored
    lever->OnLeverUp();
    EXPECT_TRUE(lever->IsLeverDown());
    EXPECT_TRUE(bridge->IsBridgeDown());
}
