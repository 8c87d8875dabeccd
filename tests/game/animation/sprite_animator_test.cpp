/*
 * Tests SpriteAnimator by stepping the runtime a counted number of frames and looking at which
 * sprite the renderer holds. The fixture builds six distinct sprites and shares them out among
 * three sequences: idle loops over 0 and 1, hit plays 2, 3, 4 once, and walk loops over 5 alone.
 * Because no sprite belongs to two sequences, the index from Shown() tells both the sequence and
 * the position in it. PlayingAnimation() is checked beside it, since a sprite can stay on screen
 * after its sequence has ended.
 */
#include <memory>
#include <string>

#include "game/animation/sprite_animator.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime_fixture.hpp"

using game::AnimationRef;
using game::SpriteAnimation;
using game::SpriteAnimator;

// Frames at 10 fps take 6 frames of 1/60 s each.
class SpriteAnimatorTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        for (int i = 0; i < 6; ++i) {
            auto s = std::make_unique<rg::Sprite>();
            sprites[i] = runtime->GetAssets().Add("sprites/test#" + std::to_string(i), std::move(s));
        }
        object = Make("Walker");
        renderer = object->AddComponent<rg::SpriteRenderer>();
        // The object is off while the animator is added and filled, so the animator is enabled
        // only once its animations are in place. The renderer is added first because the animator
        // reports an object without one.
        object->SetActive(false);
        animator = object->AddComponent<SpriteAnimator>();
        idle = Sequence("Idle", {0, 1}, true);
        hit = Sequence("Hit", {2, 3, 4}, false);
        walk = Sequence("Walk", {5}, true);
        animator->animations = {idle, hit, walk};
        object->SetActive(true);
    }
    AnimationRef Sequence(const std::string& name, std::initializer_list<int> frames, bool loop) {
        auto a = std::make_shared<SpriteAnimation>();
        a->name = name;
        for (int f : frames)
            a->animation.push_back(sprites[f]);
        a->fps = 10;
        a->loop = loop;
        return a;
    }
    // Finds the sprite by pointer, not by content, as all six are default-built and alike. Gives
    // -1 when the renderer shows none of them.
    int Shown() const {
        for (int i = 0; i < 6; ++i)
            if (renderer->sprite == sprites[i]) return i;
        return -1;
    }

    const rg::Sprite* sprites[6] = {};
    rg::SceneObject* object = nullptr;
    rg::SpriteRenderer* renderer = nullptr;
    SpriteAnimator* animator = nullptr;
    AnimationRef idle, hit, walk;
};

TEST_F(SpriteAnimatorTest, PlayingALoopEveryFrameNeverRestartsIt) {
    animator->Play(idle);
    EXPECT_EQ(Shown(), 0); // the first frame is on screen in the same frame
    // Six frames use up sprite 0 exactly, so sprite 1 is due. Had any of the repeated Play calls
    // restarted the loop, sprite 0 would still be showing.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        animator->Play(idle);
    }
    EXPECT_EQ(Shown(), 1);
    Frames(6);
    EXPECT_EQ(Shown(), 0); // looped
    EXPECT_EQ(animator->PlayingAnimation(), idle);
}

TEST_F(SpriteAnimatorTest, PlayingTheSameOneShotRestartsItFromFrameZero) {
    animator->Play(hit);
    Frames(6);
    EXPECT_EQ(Shown(), 3);
    animator->Play(hit);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(SpriteAnimatorTest, OneShotWithNothingChainedStaysOnItsLastFrame) {
    AnimationRef r = animator->Play(hit);
    EXPECT_EQ(r, hit);
    EXPECT_NEAR(hit->Length(), 0.3f, 1e-6f);
    // Three sprites of 6 frames each make 18 frames, the 0.3 s that Length() gives. After that
    // nothing counts as playing, yet the last sprite stays.
    Frames(18);
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(animator->PlayingAnimation(), nullptr);
    Frames(30);
    EXPECT_EQ(Shown(), 4);
}

TEST_F(SpriteAnimatorTest, OneShotThenLoopAndSwappingWhenTheFirstIsPlaying) {
    animator->Play(hit, idle);
    Frames(18);
    EXPECT_EQ(animator->PlayingAnimation(), idle);
    EXPECT_EQ(Shown(), 0);

    // idle is playing: Play(idle, hit) plays hit first, then idle.
    animator->Play(idle, hit);
    EXPECT_EQ(animator->PlayingAnimation(), hit);
    EXPECT_EQ(Shown(), 2);
    Frames(18);
    EXPECT_EQ(animator->PlayingAnimation(), idle);

    // A looping first with a one-shot second: the one-shot once, then the loop again.
    animator->Play(walk, hit);
    // walk has a single sprite, so one pass lasts 6 frames; then hit takes its 18 and walk comes
    // back.
    Frames(6);
    EXPECT_EQ(animator->PlayingAnimation(), hit);
    Frames(18);
    EXPECT_EQ(animator->PlayingAnimation(), walk);
}

TEST_F(SpriteAnimatorTest, PauseHoldsTheFrameAfterItsTimeRunsOut) {
    animator->Play(hit);
    Frames(3);
    animator->Pause(true);
    Frames(3); // the frame's own time runs out
    EXPECT_EQ(Shown(), 2);
    Frames(30);
    EXPECT_EQ(Shown(), 2);
    // Pausing holds back the change of sprite but not the time of the current one: 3 frames before
    // the pause and 3 during it already make up its 6. So one frame is enough after the pause, not
    // three.
    animator->Pause(false);
    Frames(1); // the next frame shows at the end of that frame
    EXPECT_EQ(Shown(), 3);
}

TEST_F(SpriteAnimatorTest, SpeedChangesLaterPassesButNotLength) {
    animator->speed = 2;
    animator->Play(hit);
    // At speed 2 a sprite lasts 0.05 s, or 3 frames, while Length() still counts 3 sprites at 10
    // fps.
    Frames(3);
    EXPECT_EQ(Shown(), 3);
    EXPECT_NEAR(hit->Length(), 0.3f, 1e-6f);
}

TEST_F(SpriteAnimatorTest, NothingPlaysOnAnObjectWhoseOwnFlagIsOffOrForUnknownNames) {
    EXPECT_EQ(animator->Play("Nope"), nullptr);
    EXPECT_FALSE(animator->HasAnimation("Nope"));
    EXPECT_TRUE(animator->HasAnimation("Hit"));
    object->SetActive(false);
    EXPECT_EQ(animator->Play("Hit"), hit); // found, but nothing starts
    EXPECT_EQ(animator->PlayingAnimation(), nullptr);
    EXPECT_EQ(runtime->Routines().CountOwnedBy(animator), 0u);
}

TEST_F(SpriteAnimatorTest, StopAndDisableEndThePassAndKeepTheSprite) {
    animator->Play(hit);
    Frames(6);
    animator->Stop();
    EXPECT_EQ(animator->PlayingAnimation(), nullptr);
    EXPECT_EQ(Shown(), 3);
    animator->Play(idle);
    animator->SetEnabled(false);
    EXPECT_EQ(animator->PlayingAnimation(), nullptr);
    EXPECT_EQ(runtime->Routines().CountOwnedBy(animator), 0u);
}

TEST_F(SpriteAnimatorTest, PlayOnEnableStartsTheFirstSequenceEachTime) {
    animator->playOnEnable = true;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(animator->PlayingAnimation(), idle);
    // Moves the loop on to sprite 1, so that sprite 0 after re-enabling proves a fresh start and
    // not a resumed one.
    Frames(6);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(SpriteAnimatorTest, MissingRendererIsReported) {
    auto* bare = Make("Bare");
    bare->AddComponent<SpriteAnimator>();
    EXPECT_TRUE(runtime->Log().Contains("Bare Don't have sprite renderer attached to it."));
}
