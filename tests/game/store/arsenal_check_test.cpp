/*
 * Runs the content checker over small weapon, ability and bullet records, some of them broken on
 * purpose, and looks for the message that each fault should cause. The records are written first,
 * then Start() brings up the runtime that the checker goes through. Messages are matched by a part
 * of their text, so neither their order nor further reports matter. The last test writes nothing
 * and looks up weapons by id among the records the runtime loads.
 */
#include <algorithm>

#include "game/store/store_manager.hpp"
#include "game/weapons/arsenal_fixture.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/content_checker.hpp"
#include "runtime_fixture.hpp"

namespace {

// One bullet type with one level, enough for a weapon to pass the checker. It is a bare JSON
// member with no comma at either end, so a caller that joins it to other members has to supply the
// comma.
constexpr const char* kBolts = R"("projectilesCanHave": [{"projectile": "Bullets/bolt.json",
    "stats": [{"cost": 1, "shootThrough": 1, "damage": 5}]}])";

// Matches a part of a message, so an expected text may stop early, as the one about the default
// gun does before its closing bracket.
bool Reported(const std::vector<std::string>& errors, const std::string& text) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

} // namespace

TEST_F(ArsenalTest, TheCheckerFindsWhatTheStoreAndTheWeaponsCannotWorkWith) {
    // The first holder of id 0 is the good record. b_twin repeats the id, and the message is
    // expected under the later file, naming the earlier one.
    WriteWeapon("a_gun", "Gun", 0, "Gun", kBolts);
    WriteWeapon("b_twin", "Gun", 0, "Twin", kBolts);
    WriteWeapon("c_empty", "Bow", 2, "Empty", R"("projectilesCanHave": [])");
    WriteWeapon("d_odd", "Gun", 3, "Odd", std::string(kBolts) + R"(, "modificationsCanHave": [
        {"type": "None", "values": [{"level": "I"}]},
        {"type": "Damage", "values": [{"level": "I", "damage": 0}, {"level": "III", "damage": 2}]},
        {"type": "Damage", "values": [{"level": "I", "damage": 2}]},
        {"type": "BigRocket", "values": [{"level": "I", "projectile": "nothing"}]},
        {"type": "RandomAbility", "values": [{"level": "I", "list": "Abilities/loop.json"}]}])");
    // The first bullet type has three faults at once, and each must get its own message: reporting
    // may not stop at the first problem of an entry.
    WriteWeapon("e_stats", "Gun", 4, "Stats", R"("projectilesCanHave": [{"projectile": "Bullets/bolt.json",
        "TemplateID": "ice", "stats": [{"cost": -1, "shootThrough": 0, "damage": 5}]},
        {"projectile": "templates/loose.json", "stats": [{"shootThrough": 1}]}])");
    Write("Abilities/loop.json", R"({"type": "ModificationList", "list": [
        {"type": "RandomAbility", "values": [{"level": "I", "list": "Abilities/pick.json"}]}]})");
    // A list that holds itself is refused when it loads.
    Write("Abilities/self.json", R"({"type": "ModificationList", "list": [
        {"type": "RandomAbility", "values": [{"level": "I", "list": "Abilities/self.json"}]}]})");
    // A working bullet template with an id, wrong only in its place: it lies outside the "Bullets"
    // folder.
    Write("templates/loose.json", R"({"objects": [{"name": "Loose", "components": [
        {"type": "RifleBulletController", "ID": "loose"}]}]})");
    WriteBullet("bolt_copy", "Bolt Copy", 0, "[1, 1, 1]");
    Write("Bullets/bolt_copy.json", R"({"objects": [{"name": "Copy", "components": [
        {"type": "RifleBulletController", "ID": "bolt", "shopPreview": "ui/disc.png"}]}]})");
    Start();
    std::vector<std::string> errors = rg::CheckContent(*runtime);
    const char* expected[] = {
        "Weapons/b_twin.json: id: 0 is also the id of Weapons/a_gun.json",
        "Weapons/c_empty.json: projectilesCanHave: a weapon needs at least one bullet type",
        "Weapons/d_odd.json: modificationsCanHave[0]: an ability of type None does nothing",
        "Weapons/d_odd.json: modificationsCanHave[1].values[0]: damage and attackSpeed factors must be above "
        "0",
        "Weapons/d_odd.json: modificationsCanHave[1].values[1].level: expected level II, found III",
        "Weapons/d_odd.json: modificationsCanHave[2]: the weapon has two abilities of this type",
        "Weapons/d_odd.json: modificationsCanHave[3].values[0].projectile: no bullet template in \"Bullets\" "
        "has "
        "the id 'nothing'",
        "Weapons/d_odd.json: modificationsCanHave[4].values[0].list[0]: a random ability's list may not hold "
        "a "
        "random ability",
        "Weapons/e_stats.json: projectilesCanHave[0].TemplateID: 'ice' is not the template's bullet id "
        "'bolt'",
        "Weapons/e_stats.json: projectilesCanHave[0].stats[0].cost: a price cannot be negative",
        "Weapons/e_stats.json: projectilesCanHave[0].stats[0].shootThrough: expected at least 1",
        "Weapons/e_stats.json: projectilesCanHave[1].projectile: the template with bullet id 'loose' is not "
        "in "
        "the \"Bullets\" folder",
        "Bullets/bolt_copy.json: Copy: the bullet id 'bolt' is also the id of Bullets/bolt.json",
        "Bullets/bolt.json: Bolt: the bullet needs a shopPreview for the store",
        "Abilities/loop.json: list[0]: a random ability's list may not hold a random ability",
        "Abilities/self.json: the record refers to itself while it loads",
    };
    // EXPECT and not ASSERT, so one missing message does not hide the others; the text is printed
    // because the loop shares one line.
    for (const char* e : expected)
        EXPECT_TRUE(Reported(errors, e)) << e;
    // The good record has no problem of its own.
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end(),
                             [](const std::string& e) { return e.rfind("Weapons/a_gun.json:", 0) == 0; }));
}

// A weapon with id 0 exists here, but it is kept out of the store, and that must not count as
// having a default gun.
TEST_F(ArsenalTest, TheCheckerWantsADefaultGunInTheStore) {
    WriteWeapon("a_hidden", "Gun", 0, "Hidden", std::string(R"("dontLoadWeaponToStore": true, )") + kBolts);
    Start();
    EXPECT_TRUE(Reported(rg::CheckContent(*runtime),
                         "Weapons/a_hidden.json: id: no weapon in the store has the id 0 (the default gun"));
}

// The shipped catalogue: a new slot (no gold) can fire the default gun through the first
// level, and the all-mighty weapon is sold in the store.
TEST_F(RuntimeTest, TheShippedDefaultGunFiresFreeAtTheFirstBulletLevel) {
    std::vector<game::Weapon*> weapons = runtime->GetAssets().LoadAllRecords<game::Weapon>("Weapons");
    auto find = [&](int id) {
        auto it =
            std::find_if(weapons.begin(), weapons.end(), [id](game::Weapon* w) { return w->ID() == id; });
        // Gives null for an unknown id, which is why both look-ups are asserted before the weapon
        // is used.
        return it == weapons.end() ? nullptr : *it;
    };
    game::Weapon* gun = find(0);
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->LoadWeaponToStore());
    // The level is set here so that the price checked does not depend on the level the record
    // happens to have.
    gun->projectilesCanHave[0].SetLevel(game::ProjectileLevel::One);
    EXPECT_EQ(gun->projectilesCanHave[0].Cost(), 0);
    ASSERT_NE(find(100), nullptr);
    EXPECT_FALSE(find(100)->LoadWeaponToStore());
}
