// The all-mighty weapon: the weapon of ID 100 goes to its own controller, whose bullet is
// drawn anew every two game seconds from the run's seeded random source (never the same one
// twice in a row), fired as stones (any bullet kind, pierce and healing rules of their own)
// or as a flame at four times the damage; the switch button's label names bullet and ability.
#include <vector>

#include "combat_fixture.hpp"
#include "game/bullets/flame_thrower_bullet_controller.hpp"
#include "game/bullets/healer_bullet_controller.hpp"
#include "game/bullets/rifle_bullet_controller.hpp"
#include "game/weapons/all_mighty_weapon.hpp"
#include "runtime/physics/rigidbody_2d.hpp"
#include "runtime/render/particle_system.hpp"

class AllMightyTest : public CombatTest {
protected:
    const rg::Template* Stone(const std::string& id, game::BulletEffect effect = game::BulletEffect::None) {
        return Bullet<game::RifleBulletController>(
            id, [effect](auto& b, rg::SceneObject&) { b.effect = effect; });
    }
    const rg::Template* Dart() {
        return Bullet<game::HealerBulletController>(
            "Dart", [](auto&, rg::SceneObject& o) { o.AddComponent<rg::Rigidbody2D>()->gravityScale = 0; });
    }
    const rg::Template* Flame() {
        return Bullet<game::FlameThrowerBulletController>("Flame", [this](auto&, rg::SceneObject& o) {
            o.AddComponent<rg::SpriteRenderer>();
            Prototype("Particles", &o)->AddComponent<rg::ParticleSystem>();
        });
    }
    // The level with the weapon of ID 100 (shooting through 3 for pierce bullets) in hand,
    // drawing from `bullets`; the first draw happens at once.
    // A plain rifle waits in the second slot.
    game::AllMightyWeapon* Hold(std::vector<const rg::Template*> bullets, uint64_t seed = 7) {
        gun = Weapon<game::Gun>(bullets.front(), 10, 1, 3);
        gun->id = 100;
        gun->bulletsPerSecond = 20;
        gun->recoil = 0;
        gun->SetToDefaultValues();
        bullets_ = std::move(bullets);
        LevelWith({gun, Rifle()}, 1000);
        runtime->GetRandom().Seed(seed);
        MakePlayer();
        Frames(1); // the change's second half, after the end of the frame
        return mighty;
    }
    void MoreControllers(rg::SceneObject& weapons) override {
        mighty = weapons.AddComponent<game::AllMightyWeapon>();
        mighty->testBullets = bullets_;
        mighty->healMask = 1u << 3;
    }
    std::string Label() const {
        return switchButton->FindChild("BulletName")->GetComponent<rg::Text>()->GetText();
    }
    // The index of the current bullet at each of `draws` draws, two seconds apart.
    std::vector<int> Draws(int draws) {
        std::vector<int> seen{mighty->index};
        for (int i = 1; i < draws; ++i) {
            Frames(120);
            seen.push_back(mighty->index);
        }
        return seen;
    }
    void PressC() {
        In().KeyEvent(rg::Key::C, true);
        Frames(1);
        In().KeyEvent(rg::Key::C, false);
        Frames(1);
    }
    int Gold() const { return game::Database::Instance()->CurrentSlot()->Gold; }

    game::Gun* gun = nullptr;
    game::AllMightyWeapon* mighty = nullptr;

private:
    std::vector<const rg::Template*> bullets_;
};

TEST_F(AllMightyTest, TheBulletIsDrawnEveryTwoSecondsNeverTheSameTwiceAndAFixedSeedRepeatsTheDraws) {
    Hold({Stone("Stone"), Stone("Pebble"), Stone("Rock")});
    EXPECT_EQ(manager->currentController, mighty) << "ID 100 goes to its own controller";
    const std::vector<int> first = Draws(20);
    EXPECT_NE(first[0], 0) << "the first entry is never drawn first";
    for (size_t i = 1; i < first.size(); ++i)
        EXPECT_NE(first[i], first[i - 1]) << "draw " << i;
    EXPECT_GT(std::count(first.begin(), first.end(), 0), 0) << "every bullet comes up";

    // Halfway between two draws nothing changes.
    const int now = mighty->index;
    Frames(60);
    EXPECT_EQ(mighty->index, now);

    // The same seed from the same start draws the same bullets.
    manager->Switch(); // the rifle, and back: the cycle starts afresh
    mighty->index = 0;
    runtime->GetRandom().Seed(7);
    manager->Switch();
    ASSERT_EQ(manager->CurrentHoldingWeapon(), gun);
    Frames(1);
    EXPECT_EQ(Draws(20), first);
}

TEST_F(AllMightyTest, TheLabelNamesTheBulletAndTheAbilityAndTheKeyCStepsThroughTheListInOrder) {
    Hold({Stone("Stone"), Stone("Pebble"), Stone("Rock")});
    rg::SceneObject* label = switchButton->FindChild("BulletName");
    EXPECT_TRUE(label->ActiveSelf()) << "shown for this weapon only";
    const char* names[] = {"Stone", "Pebble", "Rock"};
    EXPECT_EQ(Label(), std::string("Bullet Name: ") + names[mighty->index] + "\n\nAbility Name: None");
    mighty->index = 1;
    std::vector<int> stepped;
    for (int i = 0; i < 3; ++i) {
        PressC();
        stepped.push_back(mighty->index);
        EXPECT_EQ(Label(), std::string("Bullet Name: ") + names[mighty->index] + "\n\nAbility Name: None");
    }
    EXPECT_EQ(stepped, (std::vector<int>{2, 0, 1})) << "wrapping to the first";

    manager->Switch();
    EXPECT_FALSE(label->ActiveSelf()) << "the rifle has no label";
}

// Stones: a pierce bullet goes through the weapon's shoot-through, any other bullet hits one;
// a healing dart heals 10 a second for 10 seconds, whatever the weapon says; each is paid.
TEST_F(AllMightyTest, StonesPierceByTheirKindAndHealingDartsTakeTheControllersHealValues) {
    Hold({Stone("Stone"), Stone("Piercer", game::BulletEffect::Pierce), Dart()});
    struct Case {
        int index;
        int through;
    };
    for (Case c : {Case{0, 1}, Case{1, 3}, Case{2, 1}}) {
        SCOPED_TRACE(c.index);
        mighty->index = c.index == 0 ? 2 : c.index - 1;
        PressC(); // steps to c.index, which takes a frame
        ASSERT_EQ(mighty->index, c.index);
        ASSERT_FALSE(mighty->isBulletFluid);
        const int gold = Gold();
        mighty->counter = 100;
        manager->CurrentlyShoting = true;
        Frames(1);
        manager->CurrentlyShoting = false;
        EXPECT_EQ(Gold(), gold - 1);
        game::BulletController* newest = nullptr;
        for (auto* b : Flying<game::BulletController>())
            if (b->ID == mighty->testBullet->Root().Name() && b->Object().ActiveSelf()) newest = b;
        ASSERT_NE(newest, nullptr);
        EXPECT_EQ(newest->shootThrough, c.through);
        if (auto* dart = dynamic_cast<game::HealerBulletController*>(newest)) {
            EXPECT_FLOAT_EQ(dart->currentHealPerSecond, 10);
            EXPECT_FLOAT_EQ(dart->currentHealTimer, 10);
            EXPECT_EQ(dart->layerMask, 1u << 3);
        }
    }
}

// The fluid step: one flame held at the muzzle, its sprite hidden, four times the damage,
// paid by time; a stone drawn in the middle of firing puts it out at once.
TEST_F(AllMightyTest, AFlameBurnsAtFourTimesTheDamageAndADrawnStonePutsItOutAtOnce) {
    Hold({Stone("Stone"), Flame()}); // the first draw can only be the flame
    ASSERT_TRUE(mighty->isBulletFluid);
    const int gold = Gold();
    manager->CurrentlyShoting = true;
    Frames(2);
    game::FlameThrowerBulletController* flame = mighty->fluidBullet;
    ASSERT_NE(flame, nullptr);
    EXPECT_FLOAT_EQ(flame->damageMultiplier, 4);
    EXPECT_TRUE(flame->CanHit);
    EXPECT_FALSE(flame->Object().GetComponent<rg::SpriteRenderer>()->Enabled());
    EXPECT_EQ(flame->GetTransform().Parent(), &manager->ProjectileHolder->GetTransform());
    Frames(60); // a bullet's gold every 1/20 s of flame
    EXPECT_NEAR(gold - Gold(), 20, 2);
    EXPECT_EQ(mighty->fluidBullet, flame) << "one flame, held";

    Frames(60); // the draw at 2 s: the stone
    EXPECT_FALSE(mighty->isBulletFluid);
    EXPECT_EQ(mighty->fluidBullet, nullptr);
    EXPECT_FALSE(flame->CanHit);
    EXPECT_TRUE(flame->Object().ActiveSelf()) << "it dies down";
    Frames(5);
    EXPECT_FALSE(Flying<game::RifleBulletController>().empty()) << "stones fly on";
    manager->CurrentlyShoting = false;
    Frames(600);
    EXPECT_FALSE(flame->Object().ActiveSelf()) << "back in the pool 10 s later";
}

TEST_F(AllMightyTest, AbilitiesFireTheirBulletFromTheMuzzleWithTheirDamage) {
    Hold({Stone("Stone"), Stone("Pebble")});
    mighty->ShootOnce("rocket", 2.5f); // a shipped bullet, found by the store's look-up
    std::vector<game::BulletController*> rockets;
    for (auto* b : Flying<game::BulletController>())
        if (b->ID == "rocket") rockets.push_back(b);
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_FLOAT_EQ(rockets[0]->damageMultiplier, 2.5f);
    EXPECT_EQ(glm::vec2(rockets[0]->GetTransform().Position()), glm::vec2(player->Source()->Position()));
    EXPECT_EQ(rockets[0]->GetTransform().Parent(), &manager->ProjectileHolder->GetTransform());
}
