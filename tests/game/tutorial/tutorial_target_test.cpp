// Practice targets on a small fixture: a level controller (for the delayed calls), a target
// with a health bar, "Idle" / "Hit" / "Death" sequences of 10 frames a second and a collider.
#include <memory>
#include <string>

#include "game/animation/sprite_animator.hpp"
#include "game/level/level_manager.hpp"
#include "game/tutorial/tutorial_target.hpp"
#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/image.hpp"
#include "runtime_fixture.hpp"

using game::BulletEffect;
using game::TutorialTarget;

// `animator`, `collider`, `bar` and `fill` belong to the target built last, so each call of
// Target() replaces them. The sprites are owned by the asset store, and the fixture only keeps
// pointers to them.
class TutorialTargetTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Make("Level")->AddComponent<game::LevelManager>();
        // Four pictures are enough for the longest sequence, "Death". Sequence() indexes this
        // array by frame, so a longer sequence needs more sprites here.
        for (int i = 0; i < 4; ++i)
            sprites[i] = runtime->GetAssets().Add("sprites/target_test#" + std::to_string(i),
                                                  std::make_unique<rg::Sprite>());
    }
    // A target at `x` (built inactive, as the scene holds it until its turn, then activated).
    TutorialTarget* Target(float x, float moveX = 0, float speed = 2.5f) {
        rg::SceneObject* o = Make("Target");
        o->SetActive(false);
        o->GetTransform().SetPosition({x, 1, 0});
        o->AddComponent<rg::SpriteRenderer>();
        animator = o->AddComponent<game::SpriteAnimator>();
        animator->animations = {Sequence("Idle", 1, true), Sequence("Hit", 3, false),
                                Sequence("Death", 4, false)};
        collider = o->AddComponent<rg::BoxCollider2D>();
        bar = runtime->CreateObject("HealthUI", scene);
        bar->GetTransform().SetParent(&o->GetTransform(), false);
        fill = bar->AddComponent<rg::Image>();
        auto* t = o->AddComponent<TutorialTarget>();
        t->healthUI = bar;
        t->healthFill = fill;
        t->animator = animator;
        t->moveX = moveX;
        t->speed = speed;
        // The target is switched on only after its components and fields are set, so it starts up
        // with its bar, animator and path in place.
        o->SetActive(true);
        animator->Play("Idle");
        // One frame runs before the target is handed out, so a moving one has already taken its
        // first step.
        Frames(1);
        return t;
    }
    game::AnimationRef Sequence(const std::string& name, int frames, bool loop) {
        auto a = std::make_shared<game::SpriteAnimation>();
        a->name = name;
        for (int f = 0; f < frames; ++f)
            a->animation.push_back(sprites[f]);
        // Ten pictures a second means 6 test frames per picture: "Hit" lasts 0.3 s or 18 frames,
        // "Death" 0.4 s or 24.
        a->fps = 10;
        a->loop = loop;
        return a;
    }
    std::string Playing() const {
        return animator->PlayingAnimation() ? animator->PlayingAnimation()->Name() : "";
    }

    const rg::Sprite* sprites[4] = {};
    game::SpriteAnimator* animator = nullptr;
    rg::BoxCollider2D* collider = nullptr;
    rg::SceneObject* bar = nullptr;
    rg::Image* fill = nullptr;
};

// The bar shows a target of 100 health: 40 damage leaves 60 and a fill of 0.6, the second hit
// leaves 20 and 0.2, and the third kills it.
TEST_F(TutorialTargetTest, ThreeHitsOfFortyKillIt_TheBarFollowsThenHidesAndTheTargetGoesAway) {
    TutorialTarget* t = Target(-2);
    EXPECT_FALSE(bar->ActiveSelf()) << "hidden until the first damage";
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    t->Damage(40, BulletEffect::Fire, 3);
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6f);
    t->Damage(40, BulletEffect::None, 0);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.2f);
    EXPECT_FALSE(t->IsDead());
    t->Damage(40, BulletEffect::None, 0);
    EXPECT_TRUE(t->IsDead());
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_FALSE(collider->Enabled()) << "bullets pass through";
    EXPECT_EQ(Playing(), "Death");
    t->Damage(40, BulletEffect::None, 0); // ignored after death
    // The third hit took it from 20 to -20: health is not held at zero, and the fourth hit did not
    // change it.
    EXPECT_FLOAT_EQ(t->currentHealth, -20);

    rg::SceneObject* o = &t->Object();
    // 0.9 s is 54 frames, so the checks at 51 and 56 frames enclose the moment it is switched off.
    Frames(int((0.4f + 0.5f) * 60) - 3); // the death lasts 0.4 s
    EXPECT_TRUE(o->ActiveSelf());
    Frames(5);
    EXPECT_FALSE(o->ActiveSelf()) << "half a second after its death animation";
    EXPECT_FALSE(o->IsDestroyed());
    // This makes 88 frames in all, just past the 84 of 0.4 s plus one second. The target is then
    // looked up by name, because `o` may no longer point to a live object.
    Frames(32);
    EXPECT_EQ(runtime->FindByName("Target"), nullptr) << "destroyed a second after it";
}

TEST_F(TutorialTargetTest, AHitPlaysHitOnlyOverAnotherSequenceThatIsPlaying) {
    TutorialTarget* t = Target(-1);
    EXPECT_EQ(Playing(), "Idle");
    t->Damage(10, BulletEffect::None, 0);
    EXPECT_EQ(Playing(), "Hit");
    Frames(6); // one frame of three
    t->Damage(10, BulletEffect::None, 0);
    // After 6 frames "Hit" shows its second picture; a restart would have gone back to sprites[0].
    EXPECT_EQ(animator->Graphics()->sprite, sprites[1]) << "not restarted";
    Frames(20);
    EXPECT_EQ(Playing(), "") << "the one-shot ended";
    t->Damage(10, BulletEffect::None, 0);
    EXPECT_EQ(Playing(), "") << "nothing was playing: no Hit";
    // All three hits of 10 count, including the one that played no animation.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.7f);
}

TEST_F(TutorialTargetTest, ItSwaysBetweenItsEndsRightFirstOrStandsStillWithoutWidthOrSpeed) {
    // The ends are `x` minus and plus `moveX`, so 1 and 2 give -1 and 3. With no width or no speed
    // both ends are the start.
    struct Case {
        float x, moveX, speed, left, right;
    } cases[] = {{1, 2, 2.5f, -1, 3}, {0, 0, 2.5f, 0, 0}, {-2, 1, 0, -2, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " moveX " << c.moveX << " speed " << c.speed);
        TutorialTarget* t = Target(c.x, c.moveX, c.speed);
        float previous = t->GetTransform().Position().x; // one step taken at the end of the first frame
        float lo = std::min(c.x, previous), hi = std::max(c.x, previous);
        bool rightFirst = false, seen = false;
        // Five seconds at 2.5 units a second cover 12.5 units, more than the 8 of one full sway
        // from -1 to 3 and back, so both ends are reached.
        for (int i = 0; i < 5 * 60; ++i) {
            Frames(1);
            const float x = t->GetTransform().Position().x;
            if (!seen && x != c.x) {
                rightFirst = x > c.x;
                seen = true;
            }
            // No frame may move the target further than its speed allows, about 0.042 units at
            // 2.5, so it cannot jump when it turns round.
            EXPECT_LE(std::abs(x - previous), c.speed / 60 + 1e-4f);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            previous = x;
        }
        EXPECT_NEAR(lo, c.left, 1e-4f);
        EXPECT_NEAR(hi, c.right, 1e-4f);
        if (c.moveX != 0 && c.speed != 0) {
            EXPECT_TRUE(rightFirst);
        }
        EXPECT_FLOAT_EQ(t->GetTransform().Position().y, 1) << "only x moves";
        // Removes the target, with one frame for that to take effect, before the next case builds
        // its own.
        runtime->Destroy(&t->Object());
        Frames(1);
    }
}

TEST_F(TutorialTargetTest, ATargetRightOfTheMiddleIsDrawnMirrored) {
    for (float x : {-3.0f, 0.0f, 0.5f, 4.0f}) {
        TutorialTarget* t = Target(x);
        // The comparison is strict: a target exactly in the middle is not mirrored, one at 0.5 is.
        EXPECT_EQ(animator->Graphics()->flipX, x > 0) << "x " << x;
        runtime->Destroy(&t->Object());
        Frames(1);
    }
}
