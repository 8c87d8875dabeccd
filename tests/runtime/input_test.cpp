#include "runtime/input.hpp"
#include "runtime_fixture.hpp"

TEST_F(RuntimeTest, ScriptedInputGivesTouchPhases) {
    rg::Input& in = runtime->GetInput();
    in.FingerDown(0, {10, 20});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Stationary);
    in.FingerMove(0, {15, 20});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(5, 0));
    in.FingerUp(0, {15, 20});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    // A tap between two frames still shows as Began, then Ended.
    in.FingerDown(3, {1, 1});
    in.FingerUp(3, {1, 1});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Ended);
    // The left mouse button is finger 0, and keys have down / held / up.
    in.PointerMove({100, 100});
    in.PointerButton(0, true);
    in.KeyEvent(rg::Key::A, true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_TRUE(in.GetKeyDown(rg::Key::A));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(rg::Key::A));
    EXPECT_TRUE(in.GetKey(rg::Key::A));
    EXPECT_TRUE(in.GetMouseButton(0));
}
