/*
 * Checks how abilities and bullet types turn their level into values, prices, names and shop text.
 * The ability tests build a Modification in memory, set its ownership and level, and compare what
 * it reports, with descriptions matched character by character. The bullet type test runs on the
 * arsenal fixture because it also reads a bullet template from the assets. Levels outside the
 * filled range are tried throughout, since they must fall back to an existing entry or to a plain
 * default.
 */
#include <functional>

#include <gtest/gtest.h>

#include "game/bullets/bullet_controller.hpp"
#include "game/weapons/arsenal_fixture.hpp"
#include "game/weapons/modification.hpp"
#include "game/weapons/projectile.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"

namespace {

using game::Modification;
using game::ModificationLevel;
using game::ModificationType;
using game::ModificationValue;

// An ability with `count` levels; level i costs 10 + i, lasts 5 + i seconds, cools down
// 20 - 5i seconds, multiplies damage by 1.5 + i, and shows picture i.
Modification Ability(ModificationType type, int count, const std::vector<rg::Sprite>& looks = {}) {
    Modification mod;
    mod.type = type;
    for (int i = 0; i < count; ++i) {
        ModificationValue v;
        v.level = ModificationLevel(i);
        v.cost = 10 + i;
        v.useTime = 5 + float(i);
        v.repeatUseTime = 20 - 5 * float(i);
        v.damage = 1.5f + float(i);
        // A shorter list of pictures leaves the remaining levels without one. The pointer goes
        // into the caller's vector, which must outlive the ability and must not be resized.
        if (size_t(i) < looks.size()) v.look = &looks[size_t(i)];
        mod.values.push_back(v);
    }
    return mod;
}

// Both calls are needed: without the purchase the level is ignored, as the first test below shows.
void Own(Modification& mod, ModificationLevel level) {
    mod.SetIsBought(true);
    mod.SetCurrentLevel(level);
}

// The colour tags of the expected texts: `kC` opens a value, `kG` opens the difference to the next
// level, and `kE` closes either.
const std::string kC = "<color=#6600FF>", kG = "<color=#00FF00>", kE = "</color>";

} // namespace

TEST(AbilityLevelsTest, CurrentAndNextValuesFollowTheOwnedLevel) {
    std::vector<rg::Sprite> looks(10);
    // An ability without levels gives null values and a price of 0 instead of reading an empty
    // list.
    Modification none = Ability(ModificationType::Damage, 0);
    EXPECT_EQ(none.CurrentValues(), nullptr);
    EXPECT_EQ(none.NextValues(), nullptr);
    EXPECT_EQ(none.Cost(), 0);

    Modification mod = Ability(ModificationType::Damage, 10, looks);
    // Not bought: the first level's price and picture; the next level is the first one.
    EXPECT_EQ(mod.CurrentValues(), &mod.values[0]);
    // Before the purchase, current and next are the same entry, because buying leads to the first
    // level. Code that takes a difference between the two has to treat this case apart.
    EXPECT_EQ(mod.NextValues(), &mod.values[0]);
    EXPECT_EQ(mod.Cost(), 10);
    EXPECT_EQ(mod.ShopPreview(), &looks[0]);
    // A level set without the purchase does not count.
    mod.SetCurrentLevel(ModificationLevel::III);
    EXPECT_EQ(mod.CurrentValues(), &mod.values[0]);

    struct Row {
        ModificationLevel level;
        int current, next; // -1: none
    };
    // `current` and `next` are indices into the values: level III is index 2 with 3 as its next.
    // Level 12 lies past the ten entries and is held at the last one, index 9, with nothing after
    // it.
    for (Row row : {Row{ModificationLevel::I, 0, 1}, Row{ModificationLevel::III, 2, 3},
                    Row{ModificationLevel::X, 9, -1}, Row{ModificationLevel(12), 9, -1}}) {
        SCOPED_TRACE(game::EnumText(row.level));
        Own(mod, row.level);
        EXPECT_EQ(mod.CurrentValues(), &mod.values[size_t(row.current)]);
        EXPECT_EQ(mod.NextValues(), row.next < 0 ? nullptr : &mod.values[size_t(row.next)]);
        // Level i costs 10 + i, so the price shown is that of the level owned, for example 12 at
        // level III.
        EXPECT_EQ(mod.Cost(), 10 + row.current);
        EXPECT_EQ(mod.ShopPreview(), &looks[size_t(row.current)]);
    }
    EXPECT_EQ(mod.LastLevel(), ModificationLevel::X);
    // The last level follows from the entries the ability has, so five of them end at V rather
    // than X.
    EXPECT_EQ(Ability(ModificationType::Damage, 5).LastLevel(), ModificationLevel::V);
}

TEST(AbilityLevelsTest, NamesOfAbilitiesAndLevels) {
    Modification pierce = Ability(ModificationType::Pierce, 1);
    // Without a name of its own an ability shows the name of its type; once set, its own name
    // wins.
    EXPECT_EQ(pierce.Name(), "Pierce");
    pierce.name = "Piercing Rounds";
    EXPECT_EQ(pierce.Name(), "Piercing Rounds");
    EXPECT_EQ(Ability(ModificationType::BulletsPerFire, 1).Name(), "BulletsPerFire");
    ModificationValue v;
    EXPECT_EQ(v.Name(), "None");
    v.level = ModificationLevel::VIII;
    EXPECT_EQ(v.Name(), "VIII");
    EXPECT_EQ(v.Description(), "");
}

TEST(AbilityLevelsTest, DescriptionsShowTheNextLevelsDifferencesWhileAnUpgradeIsPossible) {
    const std::string damage = "<color=#000000>It will increase your weapon's damage.</color>\n";
    Modification mod = Ability(ModificationType::Damage, 3);
    // Not bought: level I's values and no differences.
    EXPECT_EQ(mod.Description(), damage + "Duration: " + kC + "5" + kE + "\nCooldown: " + kC + "20" + kE +
                                     "\nDamage Multiplier: " + kC + "2" + kE + "\n");
    // Bought at I: the green differences, the shorter cooldown as " +-5".
    Own(mod, ModificationLevel::I);
    EXPECT_EQ(mod.Description(), damage + "Duration: " + kC + "5" + kE + kG + " +1" + kE +
                                     "\nCooldown: " + kC + "20" + kE + kG + " +-5" + kE +
                                     "\nDamage Multiplier: " + kC + "2" + kE + kG + " +1" + kE + "\n");
    // At the last level: a cooldown of 10 and no differences.
    Own(mod, ModificationLevel::III);
    // At level III the values are 5 + 2 = 7, 20 - 10 = 10 and 1.5 + 2 = 3.5, shown as 4.
    EXPECT_EQ(mod.Description(), damage + "Duration: " + kC + "7" + kE + "\nCooldown: " + kC + "10" + kE +
                                     "\nDamage Multiplier: " + kC + "4" + kE + "\n");
}

TEST(AbilityLevelsTest, DescriptionsOfTheTypes) {
    struct Row {
        ModificationType type;
        std::function<void(ModificationValue&, int level)> values;
        std::string text;
    };
    // The opening lines shared by the rows. A use time of 0 reads "immediate", yet the step to 0.5
    // is still shown with its decimal. A cooldown of 0 leaves the value empty and has no
    // difference.
    const std::string head =
        "Duration: " + kC + "immediate" + kE + kG + " +0.5" + kE + "\nCooldown: " + kC + kE + "\n";
    // A difference of zero is still printed as " +0". The water ball shows half its range as the
    // radius: a range of 6 gives 3, and 7 at the next level gives +0.5. RandomAbility has only its
    // sentence, while an unknown type keeps the shared lines under an empty sentence.
    const Row rows[] = {
        {ModificationType::Heal, [](ModificationValue& v, int i) { v.heal = 5 + float(i), v.healTime = 2; },
         "<color=#000000>Heals more health per second for a longer duration.</color>\n" + head +
             "Heal per Second: " + kC + "+5" + kE + kG + " +1" + kE + "\nHeal Duration: " + kC + "+2" + kE +
             kG + " +0" + kE + "\n"},
        {ModificationType::WaterBall,
         [](ModificationValue& v, int i) { v.freezeTime = 2, v.range = 6 + float(i); },
         "<color=#000000>Shoots a waterball which on impact freezes the enemy inside the range.</color>\n" +
             head + "Freeze duration: " + kC + "2" + kE + kG + " +0" + kE + "\nRadius: " + kC + "3" + kE +
             kG + " +0.5" + kE + "\n"},
        {ModificationType::BulletsPerFire, [](ModificationValue& v, int i) { v.bulletsPerFire = 3 + i; },
         "<color=#000000>More bullets will come out of your gun per shot.</color>\n" + head +
             "Bullets per Shot: " + kC + "3" + kE + kG + " +1" + kE + "\n"},
        // A factor of 0.4 shows as an empty value ("#,#").
        {ModificationType::AttackSpeed, [](ModificationValue& v, int) { v.attackSpeed = 0.4f; },
         "<color=#000000>You shoot faster basically.</color>\n" + head + "Shooting speed Multiplier: " + kC +
             kE + kG + " +0" + kE + "\n"},
        {ModificationType::Invulnerable, [](ModificationValue&, int) {},
         "<color=#000000>All the walls in the level are invulnerable for a period of time.</color>\n" + head},
        {ModificationType::RandomAbility, [](ModificationValue&, int) {},
         "<color=#000000>Everytime used, random ability starts.</color>\n"},
        {ModificationType(40), [](ModificationValue&, int) {}, "<color=#000000></color>\n" + head},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(game::EnumText(row.type));
        Modification mod;
        mod.type = row.type;
        // Two levels are the least that allows an upgrade, so owning the first one makes the
        // differences appear.
        for (int i = 0; i < 2; ++i) {
            ModificationValue v;
            v.level = ModificationLevel(i);
            v.useTime = 0.5f * float(i); // immediate at level I
            v.repeatUseTime = 0;
            // Runs after the shared fields are filled in, so a row only sets what its own type
            // needs.
            row.values(v, i);
            mod.values.push_back(v);
        }
        Own(mod, ModificationLevel::I);
        EXPECT_EQ(mod.Description(), row.text);
    }
}

TEST_F(ArsenalTest, BulletTypeStatsPerLevel) {
    Start();
    game::Projectile proj;
    // A bullet type without stats or a template must answer with zeros, an empty name and no
    // effect rather than fail.
    EXPECT_EQ(proj.CurrentStats().cost, 0);
    EXPECT_EQ(proj.CurrentStats().damage, 0);
    EXPECT_EQ(proj.Cost(), 0);
    EXPECT_EQ(proj.Name(), "");
    EXPECT_EQ(proj.Type(), game::BulletEffect::None);
    for (int i = 0; i < 3; ++i)
        proj.stats.push_back({i + 1, 1, 10.0f * float(i + 1), 0});
    struct Row {
        game::ProjectileLevel level;
        int cost;
    };
    // The level None reads the first entry, and Ten, past the three that exist, reads the last
    // one.
    for (Row row : {Row{game::ProjectileLevel::None, 1}, Row{game::ProjectileLevel::One, 1},
                    Row{game::ProjectileLevel::Three, 3}, Row{game::ProjectileLevel::Ten, 3}}) {
        proj.SetLevel(row.level);
        EXPECT_EQ(proj.CurrentStats().cost, row.cost);
        EXPECT_EQ(proj.Cost(), row.cost);
        // Entry i costs i + 1 and deals 10 times that, so this shows that cost and damage come
        // from the same entry.
        EXPECT_EQ(proj.CurrentStats().damage, 10.0f * float(row.cost));
    }
    // Name, effect and picture come from the bullet template.
    proj.projectile = runtime->GetAssets().Get<rg::Template>("Bullets/ice.json");
    ASSERT_NE(proj.projectile, nullptr);
    EXPECT_EQ(proj.Name(), "Ice Shard");
    EXPECT_EQ(proj.Type(), game::BulletEffect::Freeze);
    EXPECT_EQ(proj.ShopPreview(), proj.Bullet()->ShopPreview());
    proj.SetDescript("panel text");
    // The description is whatever text was last set, returned unchanged; it is not built from the
    // stats here.
    EXPECT_EQ(proj.Description(), "panel text");
}

TEST(BulletTextTest, EveryEffectHasItsSentenceInBlack) {
    EXPECT_EQ(game::BulletController::Discription(game::BulletEffect::None),
              "<color=#000000>Normal bullet. Has no special effect.</color>");
    EXPECT_EQ(game::BulletController::Discription(game::BulletEffect::Lightning),
              "<color=#000000>Lightning bullet. Lights lightning lightner.</color>");
    EXPECT_EQ(
        game::BulletController::Discription(game::BulletEffect::FreezePierce),
        "<color=#000000>Freeze Pierce bullet. This bullet will go through more enemies than normal bullets "
        "and freeze them.</color>");
    // A value outside the known effects gives the black tags around an empty sentence.
    EXPECT_EQ(game::BulletController::Discription(game::BulletEffect(9)), "<color=#000000></color>");
}
