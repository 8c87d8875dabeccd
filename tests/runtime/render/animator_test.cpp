/*
 * Drives rg::Animator frame by frame and checks the state it is in and what it does to sprites,
 * transforms and materials. MakeAnimator builds a four-state machine on one object with a
 * SpriteRenderer, and Shown tells which picture is visible. Frames advances time at 60 frames a
 * second, so one picture at 10 fps lasts 6 frames. The remaining tests cover triggers, restarting,
 * property tracks and the reports for bad set-ups.
 */
#include <gtest/gtest.h>

#include "render_fixture.hpp"
#include "runtime/render/animator.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace {

// Heal-effect-like machine: Start (frames, once) -> Idle (loops) --"End"--> Stop (at its
// end) -> Done; and a Pulse state of property tracks.
class AnimatorTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        for (int i = 0; i < 4; ++i)
            frames.push_back(Square("test/f" + std::to_string(i) + ".png"));
        object = Make("Effect");
        sprite = object->AddComponent<rg::SpriteRenderer>();
    }
    // Takes count pictures starting at index first, so first + count must not exceed the four made
    // in SetUp. At 10 fps the state lasts count · 0.1 s.
    rg::AnimatorState FrameState(const std::string& name, int first, int count, bool loop,
                                 std::string next = "") {
        rg::AnimatorState s;
        s.name = name;
        s.fps = 10;
        s.loop = loop;
        s.next = std::move(next);
        for (int i = 0; i < count; ++i)
            s.frames.push_back(frames[size_t(first + i)]);
        return s;
    }
    // States and transitions are filled in before the component is added, because the animator
    // starts playing as soon as it is enabled on the object.
    rg::Animator* MakeAnimator() {
        auto a = std::make_unique<rg::Animator>();
        a->states = {FrameState("Start", 0, 2, false, "Idle"), FrameState("Idle", 2, 2, true),
                     FrameState("Stop", 3, 1, false), FrameState("Done", 0, 1, false)};
        // Idle leaves for Stop when the trigger End is set; Stop leaves for Done when it has
        // played to its end.
        a->transitions = {{"Idle", "Stop", "End", false}, {"Stop", "Done", "", true}};
        return static_cast<rg::Animator*>(object->AddComponent(std::move(a)));
    }
    const std::string& Shown() const { return sprite->GetSprite()->AssetPath(); }

    std::vector<const rg::Sprite*> frames;
    rg::SceneObject* object = nullptr;
    rg::SpriteRenderer* sprite = nullptr;
};

TEST_F(AnimatorTest, StatesPlayTheirFramesAndChainAtTheirEnd) {
    auto* a = MakeAnimator();
    EXPECT_TRUE(a->IsInState("Start")) << "the first state when no default is named";
    EXPECT_EQ(Shown(), "test/f0.png");
    Frames(6); // 0.1 s at 10 fps
    EXPECT_EQ(Shown(), "test/f1.png");
    Frames(6); // the end of Start (2 frames): on to Idle
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(Shown(), "test/f2.png");
    Frames(60);
    EXPECT_TRUE(a->IsInState("Idle")) << "a looping state stays";
}

TEST_F(AnimatorTest, TriggersWaitForAMatchingTransition) {
    auto* a = MakeAnimator();
    a->SetTrigger("End"); // no transition from Start uses it: kept
    // Start has two pictures of 6 frames each, so 12 frames just reach Idle. The waiting trigger
    // is taken one frame later.
    Frames(12);
    EXPECT_TRUE(a->IsInState("Idle"));
    Frames(1);
    EXPECT_TRUE(a->IsInState("Stop")) << "the kept trigger fires from Idle";
    EXPECT_EQ(Shown(), "test/f3.png");
    // Stop has a single picture, so 6 frames are its full length.
    Frames(6);
    EXPECT_TRUE(a->IsInState("Done")) << "transition at the end of Stop";
    // Play jumps straight to Idle without a transition. Staying there proves that End does not
    // fire a second time.
    a->Play("Idle");
    Frames(2);
    EXPECT_TRUE(a->IsInState("Idle")) << "the trigger was used up";
    a->SetTrigger("End");
    a->ResetTrigger("End");
    Frames(2);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, EnablingStartsAgainInTheDefaultState) {
    auto* a = MakeAnimator();
    a->defaultState = "Idle";
    // Long enough to pass through Start (12 frames) and be some way into Idle. The zero StateTime
    // below therefore shows a real restart.
    Frames(20);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FLOAT_EQ(a->StateTime(), 0);
}

TEST_F(AnimatorTest, PropertyTracksDriveTransformsColourAndTextureOffset) {
    auto* child = Make("Child");
    child->GetTransform().SetParent(&object->GetTransform());
    auto* a = object->AddComponent<rg::Animator>();
    rg::AnimatorState pulse;
    pulse.name = "Pulse";
    pulse.loop = false;
    // Each track names a target, a property and its keys as time and value. The keys end at 1 s, 1
    // s and 2 s, so the longest track sets the state's length.
    pulse.tracks = {{"Child", "position", {{0, {0, 0, 0, 0}}, {1, {2, 4, 0, 0}}}},
                    {"", "alpha", {{0, {1, 0, 0, 0}}, {1, {0, 0, 0, 0}}}},
                    {"", "textureOffset", {{0, {0, 0, 0, 0}}, {2, {1, 0.5f, 0, 0}}}}};
    a->states = {pulse};
    a->Play("Pulse");
    // Half a second: halfway along the one-second tracks, giving (1, 2) and alpha 0.5, but only a
    // quarter along the two-second one, giving 0.25.
    Frames(30);
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, 1, 1e-4);
    EXPECT_NEAR(child->GetTransform().LocalPosition().y, 2, 1e-4);
    EXPECT_NEAR(sprite->GetColor().a, 0.5f, 1e-4);
    EXPECT_NEAR(sprite->GetMaterial()->mainTextureOffset.x, 0.25f, 1e-4);
    // 150 frames in total are 2.5 s, past the end of the longest track.
    Frames(120);
    EXPECT_NEAR(sprite->GetColor().a, 0, 1e-6) << "a finished state holds its last values";
    EXPECT_NEAR(sprite->GetMaterial()->mainTextureOffset.y, 0.5f, 1e-6);
    // The state does not loop, so its normalized time stops at 1 instead of growing to 1.25.
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 1);
}

TEST_F(AnimatorTest, BadStatesAreReported) {
    auto a = std::make_unique<rg::Animator>();
    rg::AnimatorState s;
    s.name = "A";
    s.next = "Nowhere";
    s.tracks = {{"", "wobble", {}}};
    a->states = {s};
    a->transitions = {{"A", "Missing", "Go", false}};
    // Play with an unknown name adds the last of the four expected messages; the other three
    // concern the states and transitions set above.
    object->AddComponent(std::move(a))->Object().GetComponent<rg::Animator>()->Play("Ghost");
    for (const char* line : {"state 'A' goes to unknown 'Nowhere'", "animates unknown property 'wobble'",
                             "transition 'A' -> 'Missing' names an unknown state", "has no state 'Ghost'"})
        EXPECT_TRUE(runtime->Log().Contains(line)) << line;
}

} // namespace
