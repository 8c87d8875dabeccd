// The weapon controllers: rate of fire, gold per bullet, spread, deviation and kick of the
// rifle; the healer's darts, the area weapon's grenades, the bow's charge and the flame.
// The muzzle points along +x from (0, 1); the tests set the firing state themselves.
#include <algorithm>
#include <cmath>

#include "combat_fixture.hpp"
#include "game/bullets/aoe_bullet_controller.hpp"
#include "game/bullets/arrow_controller.hpp"
#include "game/bullets/fire_ball.hpp"
#include "game/bullets/flame_thrower_bullet_controller.hpp"
#include "game/bullets/healer_bullet_controller.hpp"
#include "game/bullets/rifle_bullet_controller.hpp"
#include "runtime/physics/circle_collider_2d.hpp"
#include "runtime/physics/rigidbody_2d.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/particle_system.hpp"

// Shared steps for the controller tests. A test first shapes its weapon record, then calls
// LevelWith and MakePlayer, and only then drives frames, because the manager and its controllers
// are used through that level. FireFor serves tests that need one clean burst; tests about timing
// or release switch CurrentlyShoting by hand.
class ControllerTest : public CombatTest {
protected:
    // Fires for `frames` frames, as after a long wait (every counter past its interval); the
    // gold the shots took.
    int FireFor(int frames) {
        // All controllers are raised, not just the one in hand, so the helper works with whichever
        // weapon the test fitted. A counter still inside its interval would hold back the shot
        // that one-frame callers expect.
        for (game::WeaponController* c : manager->controllers)
            c->counter = 100;
        // Taken before the firing state goes on, so the difference covers these frames alone. The
        // state is switched off again before returning, and frames a test runs afterwards let
        // bullets fly without new shots.
        const int before = Gold();
        manager->CurrentlyShoting = true;
        Frames(frames);
        manager->CurrentlyShoting = false;
        return before - Gold();
    }
    // Read afresh from the current slot on each call, so a number kept from an earlier call can be
    // compared with the gold left now.
    int Gold() const { return game::Database::Instance()->CurrentSlot()->Gold; }
    std::vector<game::RifleBulletController*> Bullets() { return Flying<game::RifleBulletController>(); }
};

// One bullet costs one gold here, so the gold that is gone counts the shots. The 30 idle frames
// are half a second, well past the interval of 0.1 s.
TEST_F(ControllerTest, TheRifleFiresAtMostOnceATenthOfASecondAndTheFirstShotAtOnce) {
    game::Gun* gun = Rifle(10);
    LevelWith({gun}, 1000);
    MakePlayer();
    Frames(30); // idle: the counter grows, so the first shot leaves in the first frame
    manager->CurrentlyShoting = true;
    Frames(1);
    EXPECT_EQ(Gold(), 999);
    Frames(59);
    manager->CurrentlyShoting = false;
    // With a shot in frame 1 and then one each 7 frames, the shots fall in frames 1, 8, 15 and so
    // on up to 57, which makes 9. An interval of exactly 6 frames would give 10, so the bounds 8
    // to 10 allow for rounding of the frame time but not for a faster gun.
    const int shots = 1000 - Gold();
    EXPECT_LE(shots, 10);
    EXPECT_GE(shots, 8); // the counter restarts at 0 after a shot: 7 frames of 1/60 s a shot
}

TEST_F(ControllerTest, EveryBulletIsPaidAndAShotStopsWhenTheGoldRunsOut) {
    // The gold is checked bullet by bullet, not for the whole shot. With 4 gold, a cost of 2 and 3
    // bullets a shot, the first two bullets take 2 each and the third finds 0 left, so 2 fly. With
    // infinite ammunition the cost is compared with the gold but not taken.
    struct Case {
        const char* name;
        int gold, cost, perShot;
        bool infinite;
        int bullets, goldAfter;
    };
    const Case cases[] = {
        {"three bullets, gold for two", 4, 2, 3, false, 2, 0},
        {"gold for less than one bullet", 1, 2, 3, false, 0, 1},
        {"infinite ammunition takes nothing", 2, 2, 3, true, 3, 2},
        {"infinite ammunition still needs the gold of one bullet", 1, 2, 3, true, 0, 1},
        {"a free bullet with no gold", 0, 0, 1, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture by hand. GoogleTest has already run SetUp before the body
        // and runs TearDown after it, so both must bear being called twice in a row.
        SetUp();
        game::Gun* gun = Rifle(1, c.cost);
        gun->projectilesPerFire = c.perShot;
        gun->projectilesOffset = {0, 0.6f};
        // The reset turns the authored bullets per shot into the current count, so it has to
        // follow the edits above.
        gun->SetToDefaultValues();
        LevelWith({gun}, c.gold);
        MakePlayer();
        manager->SetInfinityAmmo(c.infinite);
        // A single frame gives a single shot, so the bullets counted below belong to one volley
        // and are not mixed with a second payment.
        FireFor(1);
        EXPECT_EQ(int(Bullets().size()), c.bullets);
        EXPECT_EQ(Gold(), c.goldAfter);
        TearDown();
    }
}

// The bullets are free, so gold cannot cut the volley short. Turning the player by 90 degrees
// shows that the offset is taken in the weapon's own frame: an unturned offset would spread the
// bullets in y.
TEST_F(ControllerTest, AShotSpreadsItsBulletsAlongTheTurnedOffset) {
    game::Gun* gun = Rifle(1, 0);
    gun->projectilesPerFire = 3;
    gun->projectilesOffset = {0, 0.6f};
    gun->SetToDefaultValues();
    LevelWith({gun});
    MakePlayer();
    player->Source()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))); // aims up
    const glm::vec2 p(player->Source()->Position());
    // The positions are read in the frame of the shot. Bullets fly up here, so the check that y
    // still equals the muzzle's y holds only before they have moved.
    FireFor(1);
    std::vector<float> xs;
    for (auto* b : Bullets()) {
        xs.push_back(b->GetTransform().Position().x - p.x);
        EXPECT_NEAR(b->GetTransform().Position().y, p.y, 1e-4f);
    }
    // Sorted because the order in which Flying returns the bullets is not part of the rule under
    // test.
    std::sort(xs.begin(), xs.end());
    // The offset turned by 90 degrees points to -x: p + o/6, p - o/6, p - o/2.
    ASSERT_EQ(xs.size(), 3u);
    // The turned offset o is (-0.6, 0), so o/6 gives -0.1, -o/6 gives 0.1 and -o/2 gives 0.3.
    // Neighbours are o/3, or 0.2, apart, and the row is not centred on the muzzle.
    EXPECT_NEAR(xs[0], -0.1f, 1e-4f);
    EXPECT_NEAR(xs[1], 0.1f, 1e-4f);
    EXPECT_NEAR(xs[2], 0.3f, 1e-4f);
}

// Two effects are checked together: recoil bends the flight of follow-up bullets, and
// recoilBackwardsAmount moves the player's graphics. Both must be gone after a rest, while bullets
// already flying keep their direction.
TEST_F(ControllerTest, QuickFollowUpShotsDeviateUpToTheRecoilAndTheFirstOneFliesStraight) {
    game::Gun* gun = Rifle(20, 0);
    gun->recoil = 0.3f;
    gun->recoilBackwardsAmount = 0.2f;
    gun->recoilResetTime = 2;
    LevelWith({gun});
    MakePlayer();
    Frames(70); // more than a second without shooting
    manager->CurrentlyShoting = true;
    Frames(1);
    ASSERT_EQ(Bullets().size(), 1u);
    // Compared exactly, because a first shot after a rest must carry no deviation at all, not
    // merely a small one.
    EXPECT_EQ(Bullets()[0]->movement, glm::vec2(1, 0));
    EXPECT_TRUE(rifle->recoilingStarted);
    Frames(3);
    EXPECT_LT(manager->PlayerGraphics()->LocalPosition().x, 0) << "the kick moves the graphics back";
    Frames(30);
    manager->CurrentlyShoting = false;
    // One bent bullet is enough to pass. The first shot is among the bullets and keeps y at 0, so
    // the loop cannot ask for a deviation from each of them.
    bool deviated = false;
    for (auto* b : Bullets()) {
        // The deviation is added to y and the vector is not normalised again: x stays 1, so with y
        // at 0.3 its length is about 1.044. Normalising would break this check.
        EXPECT_FLOAT_EQ(b->movement.x, 1);
        EXPECT_LE(std::abs(b->movement.y), 0.3f + 1e-5f);
        deviated = deviated || b->movement.y != 0;
    }
    EXPECT_TRUE(deviated);
    Frames(60);
    EXPECT_FALSE(rifle->recoilingStarted);
    // Exact equality means that the graphics are put back to zero, not left a rounding error away,
    // so repeated kicks cannot make them drift.
    EXPECT_EQ(manager->PlayerGraphics()->LocalPosition(), glm::vec3(0));
}

TEST_F(ControllerTest, NoControllerFiresOrCountsWhileTheLevelIsPaused) {
    game::Gun* gun = Rifle(1);
    LevelWith({gun});
    MakePlayer();
    level->Pause(true);
    // Half a second is below the one-second interval of this gun. If the pause let the counter
    // run, 30 frames would carry it to about 1, so both a shot and a changed counter would show
    // up.
    rifle->counter = 0.5f;
    manager->CurrentlyShoting = true;
    Frames(30);
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(rifle->counter, 0.5f);
    // Switched off before the pause ends, as the firing state is still on from above. FireFor then
    // puts the counters past their intervals, which leaves this switch as the one thing holding
    // back the shot.
    manager->CanShootAtAll = false;
    level->Pause(false);
    EXPECT_EQ(FireFor(30), 0) << "shooting switched off";
}

// The muzzle at (0, 1) plus the source offset (0.5, 0) gives the start (0.5, 1). The far end is at
// x = 30 and not 30.5, so the offset moves the start but not the end.
TEST_F(ControllerTest, TheLaserRunsFromTheWeaponsLaserSourceAlongTheMuzzleWhenSwitchedOn) {
    game::Gun* gun = Rifle();
    gun->laserSource = {0.5f, 0};
    LevelWith({gun});
    MakePlayer();
    Frames(1);
    EXPECT_FALSE(laser->Object().ActiveSelf());
    // Set while the weapon is already in hand: the controller has to follow the value on the next
    // frame, without a switch of weapons.
    gun->SetCurrentLaserAimAssist(true);
    Frames(1);
    EXPECT_TRUE(laser->Object().ActiveSelf());
    EXPECT_EQ(laser->GetPosition(0), glm::vec3(0.5f, 1, 0));
    EXPECT_NEAR(laser->GetPosition(1).x, 30, 1e-4f);
}

TEST_F(ControllerTest, TheHealerFiresOneDartWithItsHealValuesAndDoesNotKick) {
    // Without gravity the dart's change of position comes from the push along the muzzle, which
    // the last check measures.
    auto* record = Weapon<game::Healer>(Bullet<game::HealerBulletController>(
        "dart", [](auto&, rg::SceneObject& o) { o.AddComponent<rg::Rigidbody2D>()->gravityScale = 0; }));
    // Three bullets a shot are asked for on purpose: the healer must ignore the number, so one
    // dart flies and one gold is paid, from 10 to 9.
    record->projectilesPerFire = 3;
    record->healTimer = 4;
    record->SetToDefaultValues();
    LevelWith({record}, 10);
    MakePlayer();
    FireFor(1);
    auto darts = Flying<game::HealerBulletController>();
    ASSERT_EQ(darts.size(), 1u);
    EXPECT_FLOAT_EQ(darts[0]->currentHealPerSecond, 10);
    EXPECT_FLOAT_EQ(darts[0]->currentHealTimer, 4);
    EXPECT_EQ(darts[0]->layerMask, kEnemyMask);
    EXPECT_EQ(Gold(), 9);
    // Five frames are long enough for a kick to show, as the rifle's is visible four frames after
    // its shot, so the zero position below means that there was none.
    Frames(5);
    EXPECT_EQ(manager->PlayerGraphics()->LocalPosition(), glm::vec3(0));
    EXPECT_GT(darts[0]->GetTransform().Position().x, 0.1f) << "pushed along the muzzle";
}

// closedBullets works as a queue: firing appends a grenade and a tap takes the one at the front.
// In the second press both happen in one frame, so the queue goes from one to two and back to one,
// and what remains must be the new grenade.
TEST_F(ControllerTest, ATapExplodesTheOldestGrenadeEvenTheOneFiredInTheSameFrame) {
    auto* record = Weapon<game::Aoe>(Bullet<game::AoeBulletController>(
        "nade", [](auto&, rg::SceneObject& o) { o.AddComponent<rg::CircleCollider2D>()->isTrigger = true; }));
    // A rate of 0 means no wait between shots, so the second press can fire after just one idle
    // frame.
    record->bulletsPerSecond = 0;
    record->time = 0.5f;
    record->SetToDefaultValues();
    LevelWith({record});
    MakePlayer();
    manager->CurrentlyShoting = true;
    Frames(1);
    manager->CurrentlyShoting = false;
    Frames(1);
    ASSERT_EQ(aoe->closedBullets.size(), 1u);
    // Kept as a pointer of its own, since the tap removes the grenade from the queue while the
    // test still follows its explosion.
    game::AoeBulletController* first = aoe->closedBullets.front();
    // A new press both fires (the firing state is still on) and taps.
    manager->CurrentlyShoting = true;
    Press({200, 300});
    Frames(1);
    manager->CurrentlyShoting = false;
    ASSERT_EQ(aoe->closedBullets.size(), 1u);
    EXPECT_TRUE(first->Exploding());
    EXPECT_NE(aoe->closedBullets.front(), first);
    Lift({200, 300});
    // 40 frames are about 0.67 s, longer than the record's time of 0.5 s.
    Frames(40);
    EXPECT_FALSE(first->Object().ActiveSelf()) << "back in the pool after the explosion";
}

// Holding fills the charge at powerPerSecond until it reaches projectileSpeed, and letting go
// shoots. The arrow therefore appears in the first frame with the firing state off, not while it
// is on.
TEST_F(ControllerTest, TheBowChargesWhileHeldAndFullChargeTriplesTheDamage) {
    auto* record = Weapon<game::Bow>(Bullet<game::ArrowController>(
        "arrow", [](auto&, rg::SceneObject& o) { o.AddComponent<rg::Rigidbody2D>()->gravityScale = 0; }));
    // With no interval between shots, the tap below can shoot directly after the charged arrow.
    record->bulletsPerSecond = 0;
    record->projectileSpeed = 12;
    record->powerPerSecond = 8;
    record->SetToDefaultValues();
    LevelWith({record});
    MakePlayer();
    manager->CurrentlyShoting = true;
    Frames(1);
    EXPECT_TRUE(bow->start);
    EXPECT_TRUE(power->ActiveSelf());
    Frames(90); // 1.5 s: 12 / 8
    EXPECT_FLOAT_EQ(powerFill->FillAmount(), 1);
    EXPECT_EQ(powerFill->GetColor(), (rg::Color{0, 1, 0, 1}));
    manager->CurrentlyShoting = false;
    Frames(1);
    auto arrows = Flying<game::ArrowController>();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_FLOAT_EQ(arrows[0]->damageMultiplier, 3);
    EXPECT_FALSE(power->ActiveSelf());
    EXPECT_FALSE(bow->start);
    // A tap: a nearly uncharged arrow.
    manager->CurrentlyShoting = true;
    Frames(1);
    manager->CurrentlyShoting = false;
    Frames(1);
    arrows = Flying<game::ArrowController>();
    ASSERT_EQ(arrows.size(), 2u);
    // Both arrows are still flying and their order is not assumed. The charged one has 3, so the
    // smaller value is the tap's. If the factor grows evenly from 1 to 3, one frame of charge
    // gives 1 + 2 * (8 / 60) / 12, about 1.02, inside the tolerance.
    const float weakest = std::min(arrows[0]->damageMultiplier, arrows[1]->damageMultiplier);
    EXPECT_NEAR(weakest, 1, 0.05f);
}

// The flame is one lasting bullet held by the controller, not a stream of shots. Stopping lets go
// of it at once and ends its hits, but the object lives on until its particles have died down.
TEST_F(ControllerTest, TheFlameBurnsWhileFiringIsPaidByTimeAndGoesOutWhenTheFireStops) {
    const rg::Template* flame =
        Bullet<game::FlameThrowerBulletController>("flame", [this](auto&, rg::SceneObject& o) {
            Prototype("Particles", &o)->AddComponent<rg::ParticleSystem>();
        });
    auto* record = Weapon<game::FlameThrower>(flame);
    record->bulletsPerSecond = 2; // half a second of flame a bullet
    record->SetToDefaultValues();
    LevelWith({record}, 100);
    MakePlayer();
    manager->CurrentlyShoting = true;
    Frames(1);
    ASSERT_NE(flames->bullet, nullptr);
    // The controller's pointer becomes null when the fire stops, so the test needs its own to
    // watch the flame go out.
    game::FlameThrowerBulletController* burning = flames->bullet;
    EXPECT_TRUE(burning->CanHit);
    Frames(119); // two seconds: a bullet's gold every half second
    // 120 frames are 2 s, and at half a second a bullet that is 4 gold, from 100 to 96. The margin
    // of 1 covers a payment that falls just before or after the last frame.
    EXPECT_NEAR(Gold(), 96, 1);
    manager->CurrentlyShoting = false;
    Frames(1);
    EXPECT_EQ(flames->bullet, nullptr);
    EXPECT_FALSE(burning->CanHit);
    EXPECT_TRUE(burning->Object().ActiveSelf()) << "it dies down for a second";
    Frames(61);
    EXPECT_FALSE(burning->Object().ActiveSelf());
}

// The fireball starts 30 units behind the player on the side he turns his back to, at the height
// of the muzzle. Turning the player mirrors the start, the movement and the sign of the x scale
// together.
TEST_F(ControllerTest, AFireballEntersFromBehindThePlayerAndFacesItsWay) {
    const rg::AudioClip* roar = Clip("sounds/roar.wav");
    const rg::Template* fireball =
        Bullet<game::FireBall>("fireball", [roar](auto& b, rg::SceneObject&) { b.impact = roar; });
    auto* record = Weapon<game::FlameThrower>(Bullet<game::FlameThrowerBulletController>("flame"));
    LevelWith({record});
    MakePlayer();
    flames->ShootFireBall("fireball", 4);
    auto balls = Flying<game::FireBall>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->GetTransform().Position(), glm::vec3(-30, 1, 0));
    EXPECT_EQ(balls[0]->movement, glm::vec2(1, 0));
    EXPECT_FLOAT_EQ(balls[0]->damageMultiplier, 4);
    ASSERT_EQ(SoundSpy::spawned.size(), 1u);
    EXPECT_TRUE(SoundSpy::spawned[0]->ActiveSelf()) << "its roar plays on while it flies";
    // Dying both stops the roar and frees the fireball for the pool. The second shot depends on
    // this: it must reuse the freed object, which is why no free one is left at the end.
    balls[0]->Die();
    EXPECT_FALSE(SoundSpy::spawned[0]->ActiveSelf()) << "and stops when it is gone";
    player->FlipChar(true);
    flames->ShootFireBall("fireball", 1);
    balls = Flying<game::FireBall>();
    ASSERT_EQ(balls.size(), 1u) << "the same pooled fireball";
    EXPECT_EQ(balls[0]->GetTransform().Position(), glm::vec3(30, 1, 0));
    EXPECT_EQ(balls[0]->movement, glm::vec2(-1, 0));
    EXPECT_LT(balls[0]->GetTransform().LocalScale().x, 0);
    EXPECT_EQ(runtime->GetPool().FreeCount(*fireball), 0u);
}
