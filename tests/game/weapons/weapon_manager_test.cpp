// The weapon manager: which weapon a level starts with, switching and the switch button's
// icon, the special button's use and cooldown timing, and the abilities ended on leaving.
#include <cmath>

#include "combat_fixture.hpp"
#include "game/weapons/modification.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/button.hpp"

namespace {
// One start of a level and the presses after it. With A, B and a closed slot, the presses take 1,
// 0, 1: the search wraps round and passes over slots without a weapon. With A alone each press
// comes back to slot 0.
struct SlotCase {
    const char* name;
    std::vector<int> weapons; // index of the weapon per slot, -1 empty, -2 closed
    int startIndex;
    std::vector<int> pressesTake; // the slot taken by each press of the switch button
};
} // namespace

class WeaponManagerTest : public CombatTest {
protected:
    // Records A, B and C with icons of their own.
    void SetUp() override {
        CombatTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            records[i] = Rifle();
            icons[i] =
                runtime->GetAssets().Add("sprites/icon#" + std::to_string(i), std::make_unique<rg::Sprite>());
            records[i]->buttonUiLook = icons[i];
        }
    }
    const rg::Sprite* SwitchIcon() const { return switchButton->GetComponent<rg::Image>()->GetSprite(); }
    // An ability of `type` on `w` at level I, fitted and bought.
    game::Modification& Fit(game::Weapon* w, game::ModificationType type, float useTime, float repeat) {
        game::Modification m;
        m.type = type;
        m.uiButton = FrameSprite();
        game::ModificationValue v;
        v.level = game::ModificationLevel::I;
        v.useTime = useTime;
        v.repeatUseTime = repeat;
        v.damage = 2;
        m.values = {v};
        w->modificationsCanHave = {m};
        game::Modification& fitted = w->modificationsCanHave.front();
        fitted.SetIsBought(true);
        fitted.SetCurrentLevel(game::ModificationLevel::I);
        w->SetAbility(&fitted);
        return fitted;
    }
    std::string Timer() const { return timer->GetText(); }

    game::Gun* records[3] = {};
    const rg::Sprite* icons[3] = {};
};

TEST_F(WeaponManagerTest, TheLevelStartsWithTheFirstWeaponAndTheButtonShowsTheNextOne) {
    const SlotCase cases[] = {
        {"A, empty, closed", {0, -1, -2}, 0, {0, 0}},
        {"A, B, closed", {0, 1, -2}, 0, {1, 0, 1}},
        {"empty, A, B", {-1, 0, 1}, 1, {2, 1}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game::Slot& slot = UseSlot();
        slot.weaponSlots.clear();
        // An index of -1 makes an open slot with no weapon, and -2 one that is closed as well.
        // Both hold null, so only the second argument tells them apart.
        for (int w : c.weapons)
            slot.weaponSlots.emplace_back(w >= 0 ? records[w] : nullptr, w != -2);
        // The slots are filled before the level and the player are made, because the starting
        // weapon is chosen from them then.
        level = MakeLevel();
        MakePlayer();
        auto weaponIn = [&](int slotIndex) { return slot.weaponSlots[size_t(slotIndex)].weapon; };
        EXPECT_EQ(manager->weaponIndex, c.startIndex);
        EXPECT_EQ(manager->CurrentHoldingWeapon(), weaponIn(c.startIndex));
        for (int taken : c.pressesTake) {
            // Worked out before the press: once slot `taken` is in hand, the button must show the
            // weapon that follows it. With a single weapon that is the weapon itself.
            const int after = manager->NextWeaponIndex(taken);
            switchButton->GetComponent<rg::Button>()->onClick.Invoke();
            EXPECT_EQ(manager->weaponIndex, taken);
            EXPECT_EQ(manager->CurrentHoldingWeapon(), weaponIn(taken));
            EXPECT_EQ(SwitchIcon(), weaponIn(after)->ButtonUiLook());
        }
        TearDown();
    }
}

// The controller is chosen by the kind of the weapon, and the others must be off, or two of them
// would answer the same firing state. The round goes rifle, bow, healer and back to the rifle.
TEST_F(WeaponManagerTest, SwitchingEnablesOnlyTheMatchingControllerAndShowsTheWeaponsPictures) {
    auto* bowRecord = Weapon<game::Bow>(Bullet<game::ArrowController>("arrow"));
    auto* healerRecord = Weapon<game::Healer>(Bullet<game::HealerBulletController>("dart"));
    records[0]->look = icons[0];
    bowRecord->look = icons[1];
    bowRecord->legs = icons[2];
    LevelWith({records[0], bowRecord, healerRecord});
    MakePlayer();
    EXPECT_EQ(manager->CurrentController(), rifle);
    EXPECT_TRUE(rifle->Enabled());
    EXPECT_FALSE(power->ActiveSelf());
    manager->Switch();
    EXPECT_EQ(manager->CurrentController(), bow);
    for (game::WeaponController* c : manager->controllers)
        EXPECT_EQ(c->Enabled(), c == bow);
    EXPECT_EQ(manager->torsoGraphics->GetSprite(), icons[1]);
    EXPECT_EQ(manager->legsGraphics->GetSprite(), icons[2]);
    manager->Switch();
    EXPECT_EQ(manager->CurrentController(), healer); // not the plain rifle listed before it
    PressKey(rg::Key::S);                            // the keyboard switches too
    EXPECT_EQ(manager->CurrentController(), rifle);
    level->Pause(true);
    PressKey(rg::Key::S);
    EXPECT_EQ(manager->CurrentController(), rifle) << "no switching while paused";
}

// The button tells three states apart: ready shows the use time with a full fill, in use counts
// down as the fill empties, and cooling down counts the second time as it refills. With 5 s and 10
// s the whole round takes 15 s.
TEST_F(WeaponManagerTest, AnAbilityCountsItsUseTimeThenItsCooldownOnTheButton) {
    game::Modification& power5 = Fit(records[0], game::ModificationType::Damage, 5, 10);
    LevelWith({records[0]});
    MakePlayer();
    EXPECT_EQ(Timer(), "5");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    const float damage = records[0]->CurrentDamage();
    manager->SpecialButton();
    EXPECT_TRUE(power5.InUse());
    EXPECT_FLOAT_EQ(records[0]->CurrentDamage(), damage * 2);
    // If this press were taken, the damage would be doubled again and the countdown would start
    // over, which the sequence below would show.
    manager->SpecialButton(); // not ready: nothing
    std::vector<std::string> shown;
    std::vector<float> fills;
    // Each sample is taken in the middle of a second, away from the moments the text changes. The
    // time left is rounded up: after 0.5 s, 4.5 s show as 5, and after 5.5 s, 9.5 s of cooldown
    // show as 10.
    for (int second = 0; second < 16; ++second) {
        Frames(30);
        shown.push_back(Timer());
        fills.push_back(fill->FillAmount());
        Frames(30);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "10", "9", "8", "7", "6", "5", "4",
                                               "3", "2", "1", "5"}));
    // Sample 2 is at 2.5 s, with 2.5 of 5 s of use left, so 0.5. Sample 10 is at 10.5 s, 5.5 s
    // into the cooldown of 10, so 0.55.
    EXPECT_NEAR(fills[2], 0.5f, 0.02f);   // the fill empties while in use...
    EXPECT_NEAR(fills[10], 0.55f, 0.02f); // ...and refills while cooling down
    EXPECT_FLOAT_EQ(fills[15], 1);
    EXPECT_FLOAT_EQ(records[0]->CurrentDamage(), damage);
    EXPECT_FALSE(power5.InUse());
    EXPECT_TRUE(power5.IsUseable());
}

TEST_F(WeaponManagerTest, AnAbilityWithoutUseTimeEndsInTheSameFrameAndCoolsDownAtOnce) {
    game::Modification& burst = Fit(records[0], game::ModificationType::Damage, 0, 2);
    LevelWith({records[0]});
    MakePlayer();
    const float damage = records[0]->CurrentDamage();
    manager->SpecialButton();
    // No frame has run since the button, so the ability must have been applied and removed within
    // that one call.
    EXPECT_FLOAT_EQ(records[0]->CurrentDamage(), damage);
    EXPECT_FALSE(burst.InUse());
    EXPECT_FALSE(burst.IsUseable());
    // The two extra frames keep the check clear of the exact end of the two-second cooldown.
    Frames(2 * 60 + 2);
    EXPECT_TRUE(burst.IsUseable());
}

// A's cooldown keeps its own time whichever weapon is in hand, but only the weapon in hand may
// draw on the shared button.
TEST_F(WeaponManagerTest, ACooldownRunsOnWhileAnotherWeaponIsInHandAndShowsAgainOnReturn) {
    Fit(records[0], game::ModificationType::Damage, 0, 10);
    game::Modification& other = Fit(records[1], game::ModificationType::Pierce, 4, 8);
    LevelWith({records[0], records[1]});
    MakePlayer();
    manager->SpecialButton(); // A cools down for 10 s
    Frames(60);
    manager->Switch();
    EXPECT_EQ(Timer(), "4") << "B's ready ability shows its use time";
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    Frames(120);
    EXPECT_EQ(Timer(), "4") << "A's cooldown does not draw over B's button";
    EXPECT_TRUE(other.IsUseable());
    manager->Switch();
    // By now 60 + 120 + 1 frames, a little over 3 s, of the 10 s have gone. Just under 7 s are
    // left, rounded up to 7; a cooldown that stood still during B's turn would show 9.
    Frames(1);
    EXPECT_EQ(Timer(), "7") << "back on A: its countdown from the next frame";
}

TEST_F(WeaponManagerTest, LeavingTheLevelEndsAbilitiesInUseOnceAndPausedButtonsDoNothing) {
    game::Modification& power5 = Fit(records[0], game::ModificationType::Damage, 5, 10);
    LevelWith({records[0]});
    MakePlayer();
    const float damage = records[0]->CurrentDamage();
    level->Pause(true);
    manager->SpecialButton();
    EXPECT_FALSE(power5.InUse()) << "no ability while paused";
    level->Pause(false);
    manager->SpecialButton();
    Frames(30);
    // Called half a second into a use of 5 s. The effect is taken back here while the routine that
    // would end it is still running.
    manager->ResetAllAbilites();
    EXPECT_FLOAT_EQ(records[0]->CurrentDamage(), damage);
    // With the 30 frames before, 5.5 s have passed, so the end of the use time lies inside this
    // wait.
    Frames(5 * 60); // the use routine ends: it must not divide the damage a second time
    EXPECT_FLOAT_EQ(records[0]->CurrentDamage(), damage);
}

// The two names are set by separate calls, and the label must keep the first when the second
// arrives.
TEST_F(WeaponManagerTest, TheBulletNameLabelAddsTheAbilityName) {
    LevelWith({records[0]});
    MakePlayer();
    manager->SetBulletName("Stone");
    manager->SetAbilityName("Pierce");
    EXPECT_EQ(manager->bulletName->GetText(), "Bullet Name: Stone\nAbility Name: Pierce");
}

// The level puts the gun with ID 0 into the empty slot and also enters it among the owned weapons,
// once. The saved slot and the hand must share the same record, which the pointer comparison
// checks.
TEST_F(WeaponManagerTest, ASlotWithoutAWeaponIsGivenTheDefaultGun) {
    game::Slot& slot = UseSlot();
    level = MakeLevel();
    MakePlayer();
    // An assertion that stops the test, since the next lines read through the pointer.
    ASSERT_NE(manager->CurrentHoldingWeapon(), nullptr);
    EXPECT_EQ(manager->CurrentHoldingWeapon()->ID(), 0);
    EXPECT_EQ(slot.weaponSlots[0].weapon, manager->CurrentHoldingWeapon());
    ASSERT_EQ(slot.WeaponsOwned.size(), 1u);
    EXPECT_EQ(slot.WeaponsOwned[0].idWeapon, 0);
    EXPECT_EQ(manager->CurrentController(), rifle);
}
