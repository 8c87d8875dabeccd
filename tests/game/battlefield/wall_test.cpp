/*
 * Takes a destroyable wall through damage, healing, immortality, death and revival, mostly by
 * running a fixed number of frames and then looking at its state. MakeWall assembles the object
 * with its children and animations and leaves pointers to its parts in the fixture. Sixty frames
 * make a second, so the frame counts can be read against the lengths of the animations and the
 * pause between heals. Each test lets one frame pass after building its walls before it damages or
 * heals them.
 */
#include "../enemies/enemy_fixture.hpp"
#include "game/battlefield/wall.hpp"
#include "game/level/spawner.hpp"
#include "runtime/render/animator.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/ui/image.hpp"

using game::BulletEffect;
using game::Wall;

class WallTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        sounds = MakeSounds();
        hitClip = Clip("sounds/wall_hit.wav");
        deadClip = Clip("sounds/wall_dead.wav");
    }
    // A wall of `health` at `position` with its health bar, heal effect, halo and a
    // 0.3 s "Die" sequence.
    Wall* MakeWall(float health, glm::vec3 position = {0, 0, 0}) {
        auto* o = Make("Wall");
        o->SetActive(false);
        o->GetTransform().SetPosition(position);
        renderer = o->AddComponent<rg::SpriteRenderer>();
        renderer->sprite = FrameSprite();
        auto* animator = o->AddComponent<game::SpriteAnimator>();
        animator->animations = {Sequence("Die", 3, 10)};

        bar = Make("HealthUI");
        bar->GetTransform().SetParent(&o->GetTransform());
        fill = Make("Fill")->AddComponent<rg::Image>();
        fill->GetTransform().SetParent(&bar->GetTransform());

        heal = Make("HealEffect");
        heal->GetTransform().SetParent(&o->GetTransform());
        healAnim = heal->AddComponent<rg::Animator>();
        // The start state runs 0.2 s into the looping idle state, which does not end by itself.
        // The "End" transition below leads to the stop state, and that one runs 0.25 s into
        // HealingEffectOff.
        healAnim->states = {State("StartHealingEffect", 0.2f, false, "IdleHealingEffect"),
                            State("IdleHealingEffect", 0.5f, true, ""),
                            State("StopHealingEffect", 0.25f, false, "HealingEffectOff"),
                            State("HealingEffectOff", 0.1f, false, "")};
        healAnim->transitions = {rg::AnimatorTransition{"", "StopHealingEffect", "End", false}};

        auto* halo = Make("ImmortalEffect");
        halo->GetTransform().SetParent(&o->GetTransform());
        // The scale of 2 and the alpha of 0.8 are what the halo has to grow back to; the halo test
        // expects it to begin at a tenth of this scale, 0.2.
        halo->GetTransform().SetLocalScale({2, 2, 1});
        haloRenderer = halo->AddComponent<rg::SpriteRenderer>();
        haloRenderer->color.a = 0.8f;

        // The wall is added last, and activated after that, so its children exist by then. The bar
        // is handed over in fields; the heal effect and the halo are not, so the wall has to find
        // them among its children.
        auto* wall = o->AddComponent<Wall>();
        wall->health = health;
        wall->healthUI = bar;
        wall->healthFill = fill;
        wall->hitSound = hitClip;
        wall->deadSound = deadClip;
        o->SetActive(true);
        return wall;
    }
    static rg::AnimatorState State(const std::string& name, float length, bool loop,
                                   const std::string& next) {
        rg::AnimatorState s;
        s.name = name;
        s.length = length;
        s.loop = loop;
        s.next = next;
        return s;
    }
    // Counts the sounds played so far in the test, so callers compare running totals and not
    // sounds per hit.
    size_t SoundsNamed(const rg::AudioClip* clip) const {
        size_t n = 0;
        for (const std::string& name : OneShots())
            n += name == clip->AssetPath();
        return n;
    }

    game::EnemySoundController* sounds = nullptr;
    const rg::AudioClip* hitClip = nullptr;
    const rg::AudioClip* deadClip = nullptr;
    // MakeWall points these at the wall built last. A test with two walls must save the earlier
    // pointers before the second call.
    rg::SpriteRenderer* renderer = nullptr;
    rg::SpriteRenderer* haloRenderer = nullptr;
    rg::SceneObject* bar = nullptr;
    rg::Image* fill = nullptr;
    rg::SceneObject* heal = nullptr;
    rg::Animator* healAnim = nullptr;
};

TEST_F(WallTest, HitSoundsMarkTheFirstHitAndEachQuarterCrossedAndTheFourthHitKills) {
    Wall* wall = MakeWall(100);
    Frames(1);
    EXPECT_FALSE(bar->ActiveSelf()); // hidden until the first damage
    // A hit sounds when the health it leaves is below the next mark of 100, 75, 50 and 25 %: 70 <
    // 100, 40 < 75, 10 < 50 and -20 < 25, so all four hits are heard.
    const float expected[] = {70, 40, 10, -20};
    for (int i = 0; i < 4; ++i) {
        wall->Damage(30, BulletEffect::Fire, 5);
        EXPECT_FLOAT_EQ(wall->CurrentHealth(), expected[i]);
        EXPECT_EQ(SoundsNamed(hitClip), size_t(i + 1)) << "hit " << i + 1;
    }
    EXPECT_TRUE(wall->Dead());
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0);  // the image clamps its fill to 0..1
    wall->Damage(30, BulletEffect::None, 0); // at or below 0: ignored
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), -20);
}

// A hit is compared with the next mark alone and moves on by one at most, so marks that a big hit
// jumps over are used up by the small hits after it.
TEST_F(WallTest, OneBigHitPlaysOneSoundAndTheNextCrossingsComeOneHitLate) {
    Wall* wall = MakeWall(100);
    Frames(1);
    wall->Damage(60, BulletEffect::None, 0); // 40: crosses 100 % and 75 %, one sound
    EXPECT_EQ(SoundsNamed(hitClip), 1u);
    wall->Damage(1, BulletEffect::None, 0); // 39 < 75: the late one
    EXPECT_EQ(SoundsNamed(hitClip), 2u);
    wall->Damage(1, BulletEffect::None, 0); // 38 < 50
    EXPECT_EQ(SoundsNamed(hitClip), 3u);
    wall->Damage(1, BulletEffect::None, 0); // 37 > 25: none
    EXPECT_EQ(SoundsNamed(hitClip), 3u);
}

TEST_F(WallTest, NonPositiveDamageAndDamageWhileImmortalAreIgnored) {
    Wall* wall = MakeWall(100);
    Frames(1);
    wall->Damage(0, BulletEffect::None, 0);
    wall->Damage(-10, BulletEffect::None, 0);
    EXPECT_FALSE(wall->Damaged());
    EXPECT_TRUE(OneShots().empty());
    wall->SetImmortal(true, false);
    wall->Damage(50, BulletEffect::None, 0);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 100);
}

TEST_F(WallTest, ADeadWallPlaysItsDeathThenLeavesItsNode) {
    Wall* wall = MakeWall(10);
    game::Node* node = MakeNode("N", {0, 0, 0});
    // The test sets the field but asks through the method, which returns null once the wall is
    // inactive; nothing here clears the field.
    node->destroyable = wall;
    Frames(1);
    wall->Damage(20, BulletEffect::None, 0);
    EXPECT_TRUE(wall->Dead());
    EXPECT_EQ(SoundsNamed(deadClip), 1u);
    EXPECT_EQ(node->Destroyable(), wall); // still active while "Die" plays (0.3 s + 0.1 s)
    // 20 frames are 0.33 s, past the "Die" sequence but short of the 0.4 s after which the wall
    // goes; 6 more make 0.43 s.
    Frames(20);
    EXPECT_EQ(node->Destroyable(), wall);
    Frames(6);
    EXPECT_FALSE(wall->Object().ActiveSelf());
    EXPECT_EQ(node->Destroyable(), nullptr);
}

TEST_F(WallTest, HealingHealsAtTheStartAndEachSecondThenEndsTheEffect) {
    Wall* wall = MakeWall(100);
    Frames(1);
    EXPECT_FALSE(heal->ActiveSelf());
    wall->Damage(50, BulletEffect::None, 0);
    // Three heals of 10, a second apart, take the wall from 50 to 60, 70 and 80.
    wall->Heal(10, 3);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 50); // the effect restarts first: one frame
    Frames(1);
    EXPECT_TRUE(heal->ActiveSelf());
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 60);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6f);
    Frames(60);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 70);
    Frames(60);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 80);
    // The stop state lasts 0.25 s, 15 frames. Finding the effect in it after 61 frames means that
    // it kept showing for most of a second after the third heal.
    Frames(61);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 80);
    EXPECT_TRUE(healAnim->IsInState("StopHealingEffect"));
    Frames(30);
    EXPECT_FALSE(heal->ActiveSelf());
    // The handle may be invalid by now or belong to a routine that has ended; both count as not
    // running.
    EXPECT_FALSE(wall->healing.IsValid() && wall->IsRunning(wall->healing));
}

TEST_F(WallTest, ASecondHealRestartsTheCountWithItsOwnValues) {
    Wall* wall = MakeWall(100);
    Frames(1);
    wall->Damage(80, BulletEffect::None, 0); // 20
    wall->Heal(10, 3);
    // One frame restarts the effect and gives the first heal, and 60 more bring the second.
    Frames(61); // 30, 40
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 40);
    wall->Heal(5, 2); // the effect is showing: heals at once
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 45);
    Frames(60);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 50);
    // Two more seconds leave room for the first call's third heal of 10. Health staying at 50
    // shows that the second call replaced it.
    Frames(120);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 50);
}

TEST_F(WallTest, HealingCapsAtTheMaximumAndDoesNothingOnAFullOrImmortalWall) {
    Wall* wall = MakeWall(100);
    Frames(1);
    wall->Heal(10, 3);
    Frames(2);
    EXPECT_FALSE(heal->ActiveSelf()); // full: not even the effect
    wall->Damage(5, BulletEffect::None, 0);
    // 95 + 10 would be 105, but health stops at 100. A second heal is still due, so there is a
    // running heal for SetImmortal to stop.
    wall->Heal(10, 2);
    Frames(2);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1); // above 1 shows as full

    wall->SetImmortal(true, true); // stops the running heal
    EXPECT_FALSE(heal->ActiveSelf());
    wall->SetImmortal(false, false);
    wall->Damage(50, BulletEffect::None, 0);
    wall->SetImmortal(true, false);
    wall->Heal(10, 3);
    // Two seconds would show a heal that was merely delayed; health staying at 50 means it was
    // refused.
    Frames(120);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 50);
    wall->ImmidiateHeal(20); // works while immortal
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 70);
}

TEST_F(WallTest, TheHaloGrowsWhileImmortalAndShrinksAwayAfter) {
    Wall* wall = MakeWall(100);
    Frames(1);
    rg::Transform& halo = haloRenderer->GetTransform();
    EXPECT_FALSE(haloRenderer->Enabled());
    EXPECT_NEAR(halo.LocalScale().x, 0.2f, 1e-5);
    wall->SetImmortal(true, true);
    EXPECT_TRUE(haloRenderer->Enabled());
    // Three seconds to grow and four to shrink leave time to spare: the test looks at both ends
    // and not at the pace.
    Frames(180);
    EXPECT_NEAR(halo.LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(haloRenderer->color.a, 0.8f, 1e-4);
    wall->SetImmortal(false, true);
    Frames(240);
    EXPECT_NEAR(halo.LocalScale().x, 0.2f, 1e-4);
    EXPECT_FALSE(haloRenderer->Enabled());
    EXPECT_FALSE(wall->Immortal());
}

TEST_F(WallTest, ReviveBringsBackTheFirstSpriteAndFullHealthWithTheBarHidden) {
    Wall* wall = MakeWall(10);
    const rg::Sprite* first = renderer->sprite;
    Frames(1);
    wall->Damage(25, BulletEffect::None, 0); // overkill: -15
    // Takes the sprite away so that Revive has to restore the one remembered from before the
    // death.
    renderer->sprite = nullptr;
    // Half a second, enough for the 0.4 s that dying takes.
    Frames(30);
    ASSERT_FALSE(wall->Object().ActiveSelf());
    wall->Revive();
    EXPECT_TRUE(wall->Object().ActiveSelf());
    EXPECT_EQ(renderer->sprite, first);
    EXPECT_FLOAT_EQ(wall->CurrentHealth(), 10);
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_FALSE(wall->Dead());
}

TEST_F(WallTest, TheSpriteIsMirroredOnTheRightHalfOnly) {
    // x = 0 counts as the right half, so this wall is mirrored.
    Wall* right = MakeWall(10, {0, 0, 0});
    // The next MakeWall call replaces `renderer`, which from then on is the left wall's.
    rg::SpriteRenderer* rightRenderer = renderer;
    Wall* left = MakeWall(10, {-0.5f, 0, 0});
    Frames(1);
    EXPECT_TRUE(rightRenderer->flipX);
    EXPECT_FALSE(renderer->flipX);
    (void)right;
    (void)left;
}

TEST_F(WallTest, ItsHiddenPortalOpensWhereTheWallStoodAndReleasesItsWaveOncePerDeath) {
    // Each round makes its own level, wall and portal, so the enemy total starts from 10 again.
    for (bool samePosition : {true, false}) {
        SCOPED_TRACE(samePosition);
        game::LevelManager* level = MakeLevel();
        level->SetTotalEnemiesAmount(10);
        Wall* wall = MakeWall(10, {2, 1, 0});
        rg::SceneObject* portal = Make("HiddenPortal");
        portal->GetTransform().SetPosition({-4, -4, 0});
        auto* spawner = portal->AddComponent<game::Spawner>();
        game::SingleWave group;
        game::Node* node = MakeNode("SpawnNode", {0, 0, 0});
        group.enemies = {EnemyTemplate("walker"), EnemyTemplate("walker")};
        group.startPosition = node;
        group.timeBetweenEach = 0.1f;
        spawner->wave.waves = {group};
        // These are set after MakeWall has activated the wall but before its first frame, and that
        // frame is what hides the portal.
        wall->portal = portal;
        wall->offset = {0.5f, -1};
        wall->samePositionAsWall = samePosition;
        Frames(1);
        EXPECT_FALSE(portal->ActiveSelf());
        wall->Damage(20, BulletEffect::None, 0);
        Frames(20);
        EXPECT_FALSE(portal->ActiveSelf()); // "Die" lasts 0.3 s, then 0.1 s more
        Frames(10);
        EXPECT_TRUE(portal->ActiveSelf());
        EXPECT_FALSE(wall->Object().ActiveSelf());
        // At the wall's place the offset counts: 2 + 0.5 and 1 - 1 give (2.5, 0). Otherwise the
        // portal stays where it was put and the offset has no effect.
        glm::vec3 expected = samePosition ? glm::vec3(2.5f, 0, 0) : glm::vec3(-4, -4, 0);
        EXPECT_TRUE(VectorsEqual(portal->GetTransform().Position(), expected));
        Frames(30);
        // The release adds the two enemies of the wave to the level's total: 10 + 2 here, and 14
        // after the second death.
        EXPECT_EQ(level->TotalEnemiesAmount(), 12);
        wall->Revive();
        EXPECT_TRUE(wall->Object().ActiveSelf());
        wall->Damage(20, BulletEffect::None, 0); // a second death releases the wave again
        Frames(60);
        EXPECT_EQ(level->TotalEnemiesAmount(), 14);
        level->Object().SetActive(false);
        runtime->Destroy(&level->Object());
        runtime->Destroy(&wall->Object());
        runtime->Destroy(portal);
        Frames(1);
    }
}
