// The bullets: ray hits, piercing and the empty target, leaving the visible area, the
// fireball and the flame, the grenade's area, the water ball's freeze area, the rocket's
// blast and fall-off, the heal-all ring and the healer's dart. Bullets are taken from the
// pool, given a weapon record and fired as the controllers do.
//
// Index: core and straight bullets · fireball and flame · grenade · water ball ·
// rocket · heal-all and dart
#include <algorithm>

#include "combat_fixture.hpp"
#include "game/battlefield/wall.hpp"
#include "game/bullets/aoe_bullet_controller.hpp"
#include "game/bullets/effectball_bullet_controller.hpp"
#include "game/bullets/fire_ball.hpp"
#include "game/bullets/flame_thrower_bullet_controller.hpp"
#include "game/bullets/freeze_area_effect.hpp"
#include "game/bullets/heal_all_bullet.hpp"
#include "game/bullets/healer_bullet_controller.hpp"
#include "game/bullets/rifle_bullet_controller.hpp"
#include "game/bullets/rpg_rocket_controller.hpp"
#include "game/weapons/modification.hpp"
#include "runtime/physics/circle_collider_2d.hpp"
#include "runtime/physics/rigidbody_2d.hpp"
#include "runtime/pool.hpp"

// A shot takes a template for the bullet, a weapon for its damage, pierce count and speed, and a
// call of Fire for place and direction. Firing alone tests no ray: hits come with the physics
// steps, so tests run frames before they look at them.
class BulletTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        UseSlot();
        level = MakeLevel();
    }
    // A bullet of `bullet` from the pool at `at`, flying along +x for `weapon`.
    template <class B>
    B* Fire(const rg::Template* bullet, game::Weapon* weapon, glm::vec2 at, glm::vec2 direction = {1, 0}) {
        rg::SceneObject* o = runtime->GetPool().Spawn(*bullet, {at.x, at.y, 0});
        auto* b = o->GetComponent<B>();
        // Weapon and direction are both given before any frame runs, so the bullet has them by its
        // first physics step.
        b->SetWeapon(weapon);
        b->Fire(direction);
        return b;
    }
    // A returned bullet is switched off and not destroyed, so the pointer from Fire can still be
    // used to read its fields, as the rocket test does with its hit position.
    static bool InPool(const rg::Component* c) { return !c->Object().ActiveSelf(); }
    // A bullet made new by the pool starts in the frame after it was fired; its first
    // physics step is in the one after that.
    void FirstStep() { Frames(2); }
    // A pooled ray bullet with a long hit ray and a slow weapon that pierces `through`.
    game::Gun* SlowGun(const rg::Template* bullet, int through, float speed = 1) {
        game::Gun* gun = Weapon<game::Gun>(bullet, 10, 0, through);
        // The speed is changed before SetToDefaultValues so that the gun's current values are
        // taken from it. The rocket test keeps the same order for its damage.
        gun->projectileSpeed = speed;
        gun->SetToDefaultValues();
        return gun;
    }
    const rg::Template* LongRay(float length) {
        // Each call registers a template under a new name (ray1, ray2 and so on), even for the
        // same length. A test that asks the pool about its bullet must therefore keep the template
        // it fired.
        return Bullet<game::RifleBulletController>("ray" + std::to_string(++rays_),
                                                   [length](auto& b, rg::SceneObject&) {
                                                       b.hitbox = {length, 0.1f};
                                                   });
    }

private:
    int rays_ = 0;
};

// ---------------------------------------------------------------- core and straight bullets

TEST_F(BulletTest, ARayBulletHurtsTheNearestTargetsItMayPierceAndDiesOnTheLast) {
    for (int through : {3, 1}) {
        SCOPED_TRACE(through);
        std::vector<Dummy*> row;
        // The targets stand at x = 1.0 to 2.2, and a ray 3 long from x = 0.5 reaches past them
        // all, so the pierce count alone decides who is hurt. The rounds use y = 7 and y = 5,
        // which keeps the first row out of the second ray.
        for (int i = 0; i < 5; ++i)
            row.push_back(MakeDummy({1.0f + 0.3f * float(i), 4.0f + float(through)}, {0.1f, 0.4f}));
        // The gun is built on a second template of the same length. What matters for the hits is
        // the gun handed to Fire, with its damage of 10 and its pierce count.
        auto* b = Fire<game::RifleBulletController>(LongRay(3), SlowGun(LongRay(3), through),
                                                    {0.5f, 4.0f + float(through)});
        FirstStep();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(row[size_t(i)]->hits.size(), i < through ? 1u : 0u) << i;
        EXPECT_TRUE(InPool(b));
        EXPECT_EQ(row[0]->hits[0].amount, 10);
        EXPECT_EQ(row[0]->hits[0].time, 1.5f) << "the bullet type's effect time";
    }
}

TEST_F(BulletTest, ATargetThatStaysOnTheRayIsHitOnceByTheSameBullet) {
    Dummy* target = MakeDummy({1.5f, 0});
    // At half a unit a second the bullet moves 0.25 in 30 frames, so the target stays on its ray
    // through every step.
    auto* b = Fire<game::RifleBulletController>(LongRay(2), SlowGun(LongRay(2), 5, 0.5f), {0, 0});
    Frames(30);
    EXPECT_EQ(target->hits.size(), 1u);
    // One pierce of five is spent however many steps touched the target, so the bullet flies on.
    EXPECT_FALSE(InPool(b));
    EXPECT_EQ(b->hitTime, 1);
}

TEST_F(BulletTest, AColliderWithoutATargetUsesAPierceOnceAsTheEmptyTarget) {
    struct Case {
        const char* name;
        int bare; // plain colliders before the target
        int through;
        size_t targetHits;
    };
    // With budget 2 a bare collider takes one pierce and the target the other. Two bare colliders
    // share a single pierce, as both count as the same empty target, so the real one is still hit.
    // With budget 1 the bare collider uses up the bullet before it gets that far.
    const Case cases[] = {{"one bare collider, budget 2", 1, 2, 1},
                          {"two bare colliders, budget 2", 2, 2, 1},
                          {"one bare collider, budget 1", 1, 1, 0}};
    float y = -4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases lie at y = -2.5, -1 and 0.5, far enough apart that no ray meets the colliders
        // of an earlier case.
        y += 1.5f;
        for (int i = 0; i < c.bare; ++i) {
            rg::SceneObject* wall = Make("Bare");
            wall->SetActive(false);
            // It sits on the enemy layer as a target would and differs only in having nothing that
            // takes damage.
            wall->SetLayer(kEnemyLayer);
            wall->GetTransform().SetPosition({1.0f + 0.3f * float(i), y, 0});
            wall->AddComponent<rg::BoxCollider2D>()->size = {0.1f, 0.4f};
            wall->SetActive(true);
        }
        Dummy* target = MakeDummy({2.0f, y}, {0.1f, 0.4f});
        auto* b = Fire<game::RifleBulletController>(LongRay(3), SlowGun(LongRay(3), c.through), {0.5f, y});
        FirstStep();
        EXPECT_EQ(target->hits.size(), c.targetHits);
        EXPECT_TRUE(InPool(b));
    }
}

TEST_F(BulletTest, ABulletOutsideTheVisibleAreaGoesBackToThePoolAtItsFirstStep) {
    // Speed 0 keeps the bullets where they were fired, so position alone decides. (10.6, 5.9) is
    // just inside the limits of 10.667 and 6; the other two are just past one limit each.
    game::Gun* gun = SlowGun(LongRay(0.1f), 1, 0);
    const rg::Template* bullet = LongRay(0.1f);
    auto* inside = Fire<game::RifleBulletController>(bullet, gun, {10.6f, 5.9f});
    auto* above = Fire<game::RifleBulletController>(bullet, gun, {0, 6.01f});
    auto* right = Fire<game::RifleBulletController>(bullet, gun, {10.7f, 0});
    FirstStep();
    // Half-height 5 + 1 and 16:9 of that.
    EXPECT_FLOAT_EQ(inside->visiblityMin.y, 6);
    EXPECT_NEAR(inside->visiblityMin.x, 10.6667f, 1e-3f);
    EXPECT_FALSE(InPool(inside));
    EXPECT_TRUE(InPool(above));
    EXPECT_TRUE(InPool(right));
}

TEST_F(BulletTest, ABulletThatHitsItsLastTargetOutsideTheAreaIsReturnedOnce) {
    MakeDummy({0.3f, 6.5f});
    const rg::Template* bullet = LongRay(1);
    // Two reasons to go back meet in one step: the single pierce is spent on the dummy, and y =
    // 6.5 is above the limit of 6.
    auto* b = Fire<game::RifleBulletController>(bullet, SlowGun(bullet, 1), {0, 6.5f});
    FirstStep();
    EXPECT_TRUE(InPool(b));
    // One free entry for this template means that the bullet was put back a single time.
    EXPECT_EQ(runtime->GetPool().FreeCount(*bullet), 1u);
}

TEST_F(BulletTest, ABulletWithoutAWeaponNeitherTestsNorMovesNorDies) {
    MakeDummy({0.2f, 0});
    // A height of 20 is far beyond the limit of 6 that sends an armed bullet back, so staying
    // active shows that the area test is skipped as well.
    rg::SceneObject* o = runtime->GetPool().Spawn(*LongRay(1), {0, 20, 0});
    Frames(5);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(o->GetTransform().Position(), glm::vec3(0, 20, 0));
}

// ---------------------------------------------------------------- fireball and flame

TEST_F(BulletTest, AFireballBurnsByTheSecondAndOnlyLeavesPastThirtyFiveUnitsSideways) {
    const rg::Template* ball = Bullet<game::FireBall>("fireball", [](auto&, rg::SceneObject& o) {
        o.AddComponent<rg::CircleCollider2D>()->isTrigger = true;
    });
    game::Gun* gun = Weapon<game::Gun>(ball, 20);
    Dummy* target = MakeDummy({1, 0}, {0.2f, 0.2f});
    auto* burning = Fire<game::FireBall>(ball, gun, {0, 0});
    // Starts at x = 34 and flies inwards, so it does not pass 35 sideways, while its height of 9
    // would send a ray bullet back. The next one starts just past 35.
    auto* high = Fire<game::FireBall>(ball, gun, {34, 9}, {-1, 0});
    auto* gone = Fire<game::FireBall>(ball, gun, {35.01f, 0});
    Frames(30);
    EXPECT_FALSE(InPool(high)) << "the height is not tested";
    EXPECT_TRUE(InPool(gone));
    EXPECT_FALSE(InPool(burning));
    // It crosses the target at 10 units a second, 20 damage a second while overlapping.
    ASSERT_FALSE(target->hits.empty());
    // One physics step is 0.02 s, so 20 damage a second comes to 0.4 a hit.
    EXPECT_FLOAT_EQ(target->hits[0].amount, 20 * 0.02f);
    EXPECT_EQ(target->hits[0].effect, game::BulletEffect::None);
}

TEST_F(BulletTest, TheFlameHurtsNothingWhileItCannotHit) {
    const rg::Template* flame = Bullet<game::FlameThrowerBulletController>(
        "flame", [](auto&, rg::SceneObject& o) { o.AddComponent<rg::BoxCollider2D>()->isTrigger = true; });
    game::Gun* gun = Weapon<game::Gun>(flame, 30);
    Dummy* target = MakeDummy({0.2f, 0});
    auto* f = Fire<game::FlameThrowerBulletController>(flame, gun, {0, 0});
    // Switched off before any frame has run, so no physics step can hurt the target first.
    f->CanHit = false;
    Frames(10);
    EXPECT_TRUE(target->hits.empty());
    f->CanHit = true;
    Frames(10);
    // A step deals 30 * 0.02 = 0.6. Ten frames are 0.17 s, about eight steps, so asking for more
    // than four leaves a margin for where the steps fall.
    EXPECT_GT(target->Total(), 30 * 0.02f * 4);
    EXPECT_FALSE(InPool(f)) << "hits never end the flame";
}

// ---------------------------------------------------------------- grenade

class GrenadeTest : public BulletTest {
protected:
    void SetUp() override {
        BulletTest::SetUp();
        nade = Bullet<game::AoeBulletController>("nade", [this](auto& b, rg::SceneObject& o) {
            b.effect = game::BulletEffect::Freeze;
            o.AddComponent<rg::CircleCollider2D>()->isTrigger = true;
            auto* animator = o.AddComponent<game::SpriteAnimator>();
            animator->animations = {Sequence("Explode", 3, 10)}; // 0.3 s
            o.AddComponent<rg::SpriteRenderer>()->sprite = FrameSprite();
        });
        launcher = Weapon<game::Aoe>(nade, 15);
        // The enemy positions and frame counts of the tests rest on these: half a unit from the
        // grenade is inside the area, 4 units away is outside, and the effect is over after about
        // a second.
        launcher->radius = 1.5f;
        launcher->time = 1;
        launcher->projectileSpeed = 4;
        launcher->SetToDefaultValues();
        walker = EnemyTemplate("walker", 0);
        start = MakeNode("start", {0, 0, 0});
    }
    // Spawn takes a node and not a position, so the enemy is moved to its place afterwards.
    game::EnemyController* EnemyAt(glm::vec2 at) {
        game::EnemyController* e = Spawn(walker, start);
        e->GetTransform().SetPosition({at.x, at.y, 0});
        e->Object().SetLayer(kEnemyLayer);
        return e;
    }

    const rg::Template* nade = nullptr;
    game::Aoe* launcher = nullptr;
    const rg::Template* walker = nullptr;
    game::Node* start = nullptr;
};

TEST_F(GrenadeTest, AnExplosionHoldsItsEffectOnTheEnemiesInsideUntilItsTimeAndHurtsThemOnce) {
    game::EnemyController* inside = EnemyAt({5, 0.5f});
    game::EnemyController* outside = EnemyAt({9, 0});
    game::EnemyController* frozenBefore = EnemyAt({5, -0.5f});
    // This enemy is frozen by something else beforehand. The grenade may hurt it but must neither
    // list it as affected nor thaw it at the end.
    frozenBefore->ApplyEffect(game::BulletEffect::Freeze);
    auto* g = Fire<game::AoeBulletController>(nade, launcher, {0, 0});
    Frames(75); // 1.25 s at 4 units a second
    const float x = g->GetTransform().Position().x;
    g->Explode();
    Frames(10);
    EXPECT_EQ(g->GetTransform().Position().x, x) << "it stops where it explodes";
    EXPECT_FALSE(inside->IsFreezed()) << "the area opens after the animation";
    // The first 10 frames, 0.17 s, fell within the 0.3 s animation; these 20 bring it to 0.5 s,
    // when the area is open.
    Frames(20);
    EXPECT_TRUE(inside->IsFreezed());
    EXPECT_FALSE(outside->IsFreezed());
    EXPECT_EQ(g->affectedEnemies, std::vector<game::EnemyController*>{inside});
    EXPECT_FLOAT_EQ(inside->CurrentHealth(), 100 - 15);
    EXPECT_FLOAT_EQ(frozenBefore->CurrentHealth(), 100 - 15);
    // This makes 70 frames since Explode, 1.17 s. That is past the weapon's time of 1 s but less
    // than time and animation together, so the second is not counted from the opening of the area.
    Frames(40);
    EXPECT_TRUE(InPool(g));
    EXPECT_FALSE(inside->IsFreezed()) << "the effect ends with the explosion";
    EXPECT_TRUE(frozenBefore->IsFreezed()) << "not the effect it had before";
    EXPECT_FLOAT_EQ(inside->CurrentHealth(), 100 - 15) << "hurt once per explosion";
}

TEST_F(GrenadeTest, AGrenadeFliesOnOffScreenAndStillExplodesThere) {
    game::EnemyController* far = EnemyAt({20, 0});
    auto* g = Fire<game::AoeBulletController>(nade, launcher, {18, 0});
    // In a third of a second it flies about 1.3 units, to x = 19.3, which brings the enemy at 20
    // within the radius of 1.5. The whole flight lies beyond the 10.667 at which a ray bullet is
    // returned.
    Frames(20);
    EXPECT_FALSE(InPool(g));
    g->Explode();
    Frames(25);
    EXPECT_TRUE(far->IsFreezed());
    Frames(50);
    EXPECT_TRUE(InPool(g));
}

// ---------------------------------------------------------------- water ball

TEST_F(BulletTest, AWaterBallOpensAFreezeAreaThatHurtsWhatEntersAndEndsTheirEffect) {
    // The area is a template of its own and has to exist before the ball's, whose setup stores a
    // pointer to it.
    const rg::Template* area = [&] {
        rg::SceneObject* root = Prototype("FreezeArea", nullptr);
        root->AddComponent<rg::SpriteRenderer>()->color = {1, 1, 1, 0.8f};
        root->AddComponent<rg::CircleCollider2D>()->isTrigger = true;
        root->AddComponent<game::FreezeAreaEffect>();
        return runtime->GetAssets().Add("templates/area.json", std::make_unique<rg::Template>(root));
    }();
    const rg::Template* ball =
        Bullet<game::EffectballBulletController>("water", [area](auto& b, rg::SceneObject&) {
            b.areaOfEffect = area;
            b.effect = game::BulletEffect::Freeze;
            b.hitbox = {0.3f, 0.3f};
        });
    game::Gun* gun = Weapon<game::Gun>(ball, 12);
    game::Modification splash;
    splash.type = game::ModificationType::WaterBall;
    game::ModificationValue v;
    v.freezeTime = 2;
    v.range = 4;
    v.damage = 7;
    splash.values = {v};
    // The ability must be on the gun before the shot: the ball has the range of 4 and the freeze
    // time of 2 as soon as Fire returns, as checked below before any frame.
    gun->SetAbility(&splash);
    Dummy* touched = MakeDummy({2, 0});
    // Stands off the ball's line of flight, so a hit on it can only come from the area.
    Dummy* near = MakeDummy({2, 1.2f});
    auto* b = Fire<game::EffectballBulletController>(ball, gun, {0, 0});
    EXPECT_EQ(b->range, 4);
    EXPECT_EQ(b->effectTime, 2);
    Frames(15); // it reaches the first target
    EXPECT_TRUE(InPool(b));
    ASSERT_FALSE(touched->hits.empty());
    EXPECT_EQ(touched->hits[0].amount, 0) << "the touched target gets an empty hit";
    auto areas = Flying<game::FreezeAreaEffect>();
    ASSERT_EQ(areas.size(), 1u);
    Frames(9); // 0.15 s: nobody is hit before 0.2 s
    EXPECT_TRUE(near->hits.empty());
    Frames(60);
    ASSERT_EQ(near->hits.size(), 1u);
    // 7 is the modification's damage; the gun's own 12 plays no part in the area.
    EXPECT_EQ(near->hits[0].amount, 7);
    EXPECT_EQ(near->hits[0].effect, game::BulletEffect::Freeze);
    EXPECT_EQ(near->hits[0].time, 2);
    // 129 frames since the area was found, 2.15 s, just over its effect time of 2 s. When it goes,
    // the target is also told that the freeze is over.
    Frames(60);
    EXPECT_FALSE(areas[0]->Object().ActiveSelf()) << "gone after its effect time";
    EXPECT_EQ(near->lost, std::vector<game::BulletEffect>{game::BulletEffect::Freeze});
}

// ---------------------------------------------------------------- rocket

TEST_F(BulletTest, ARocketExplodesAtTheFirstRayThatTouchesAndItsDamageFallsOffWithDistance) {
    const rg::Template* rocket = Bullet<game::RpgRocketController>("rocket", [](auto& b, rg::SceneObject&) {
        b.hitbox = {0.5f, 0.1f};
        b.radius = 2;
        b.secondPoint = {0, 0.5f, 0};
        b.thirdPoint = {0, -0.5f, 0};
    });
    game::Gun* gun = SlowGun(rocket, 1);
    // Replaces SlowGun's damage of 10 in the gun's record; the call below then makes 40 the value
    // in use.
    gun->projectilesCanHave[0].stats[0].damage = 40;
    gun->SetToDefaultValues();
    // The centre ray passes under the wall; the second one touches its left side at x = 1.
    Dummy* wall = MakeDummy({1.25f, 0.6f}, {0.5f, 0.3f});
    Dummy* half = MakeDummy({2.25f, 0.6f}, {0.1f, 0.1f});     // its root 1 unit from the wall's
    Dummy* reaching = MakeDummy({3.35f, 0.6f}, {2.4f, 0.1f}); // root beyond 2, collider inside
    // The rays run from x = 0.6 to 1.1 at y = 0, 0.5 and -0.5. The wall begins at x = 1 and spans
    // y = 0.45 to 0.75, so the ray at 0.5 is the one that meets it.
    auto* r = Fire<game::RpgRocketController>(rocket, gun, {0.6f, 0});
    FirstStep();
    EXPECT_TRUE(InPool(r));
    ASSERT_EQ(r->hitpos.size(), 1u);
    EXPECT_NEAR(r->hitpos[0].x, 1, 1e-3f);
    EXPECT_NEAR(r->hitpos[0].y, 0.5f, 1e-3f);
    ASSERT_EQ(wall->hits.size(), 1u);
    // The amounts fit 40 * (1 - d / 2), with d the distance between the roots of the touched
    // target and the one hurt: 40 at d = 0 and 20 at d = 1.
    EXPECT_FLOAT_EQ(wall->hits[0].amount, 40);
    ASSERT_EQ(half->hits.size(), 1u);
    EXPECT_FLOAT_EQ(half->hits[0].amount, 20);
    ASSERT_EQ(reaching->hits.size(), 1u);
    // d is 3.35 - 1.25 = 2.1 here, which gives 40 * (1 - 1.05) = -2. It is hit at all because its
    // collider begins at x = 2.15, although its root lies beyond the radius.
    EXPECT_LT(reaching->hits[0].amount, 0);
}

// ---------------------------------------------------------------- heal-all and dart

TEST_F(BulletTest, TheHealAllRingMakesEveryWallImmortalAndDiesAtFullSize) {
    rg::SceneObject* wallObject = Make("Wall");
    wallObject->SetActive(false);
    wallObject->AddComponent<rg::SpriteRenderer>();
    for (const char* child : {"HealEffect", "ImmortalEffect"})
        Child(wallObject, child, {0, 0})->AddComponent<rg::SpriteRenderer>();
    auto* wall = wallObject->AddComponent<game::Wall>();
    wallObject->SetActive(true);
    const rg::Template* ring = Bullet<game::HealAllBullet>("ring", [this](auto& b, rg::SceneObject& o) {
        b.radius = 2;
        o.AddComponent<rg::SpriteRenderer>()->sprite = FrameSprite();
    });
    game::Gun* gun = Weapon<game::Gun>(ring);
    Frames(1);
    auto* b = Fire<game::HealAllBullet>(ring, gun, {0, 0});
    // The wall is immortal as soon as the ring is fired, before a frame has run, so it does not
    // wait for the ring to grow over it.
    EXPECT_TRUE(wall->Immortal());
    EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, 0.1f);
    // Growing from 0.1 to 4, twice the radius, at 20 a second takes about 0.2 s or 12 frames: the
    // ring is still there after 3 and gone after 23.
    Frames(3);
    EXPECT_FALSE(InPool(b));
    Frames(20); // 20 units a second to 4
    EXPECT_TRUE(InPool(b));
    EXPECT_TRUE(wall->Immortal()) << "the ability ends it, not the ring";
    // A static call, so immortality can be ended although the ring is already back in the pool.
    game::HealAllBullet::Immortal(false);
    EXPECT_FALSE(wall->Immortal());
}

TEST_F(BulletTest, TheHealersDartHealsTheWallItTouchesAndDiesByItsBudget) {
    rg::SceneObject* wallObject = Make("Wall");
    wallObject->SetActive(false);
    // The dart looks for its targets with the enemy mask given to SetHealBullet below, so the wall
    // has to be on that layer.
    wallObject->SetLayer(kEnemyLayer);
    wallObject->GetTransform().SetPosition({1, 0, 0});
    wallObject->AddComponent<rg::SpriteRenderer>();
    wallObject->AddComponent<rg::BoxCollider2D>();
    for (const char* child : {"HealEffect", "ImmortalEffect"})
        Child(wallObject, child, {0, 0})->AddComponent<rg::SpriteRenderer>();
    auto* wall = wallObject->AddComponent<game::Wall>();
    wall->health = 100;
    wallObject->SetActive(true);
    Frames(1);
    // The wall must be damaged first, since healing does nothing on a full one. It needs no health
    // bar or sounds for this.
    wall->Damage(50, game::BulletEffect::None, 0);
    const rg::Template* dart = Bullet<game::HealerBulletController>("dart", [](auto& b, rg::SceneObject& o) {
        b.hitbox = {0.2f, 0.2f};
        // Without gravity the dart keeps to y = 0 and meets the wall at x = 1.
        o.AddComponent<rg::Rigidbody2D>()->gravityScale = 0;
    });
    game::Healer* medic = Weapon<game::Healer>(dart, 5);
    auto* d = Fire<game::HealerBulletController>(dart, medic, {0, 0}, {8, 0});
    // Set after Fire but before the first frame, so the dart has its heal values and mask before
    // it can touch anything.
    d->SetHealBullet(5, 3, kEnemyMask);
    Frames(30);
    EXPECT_TRUE(InPool(d));
    // How much has been healed by now depends on when the dart arrived, so the check asks only for
    // more than the 50 left by the damage.
    EXPECT_GT(wall->CurrentHealth(), 50);
}
