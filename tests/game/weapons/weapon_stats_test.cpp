// The weapon kinds: every ability type applied and removed on every kind, the default values
// and bullet selection, the rate of fire, bullets per shot and piercing after an ability, the
// random ability's picks, and the description texts of every kind.
#include <functional>
#include <ostream>

#include "game/weapons/arsenal_fixture.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/text.hpp"

namespace {

using game::ModificationType;

// Each string serves as file name, kind and shown name of one weapon, so tests can look a record
// up by its kind.
const char* const kKinds[] = {"Gun", "Aoe", "Healer", "Bow", "FlameThrower"};

// One ability of every type, each at a single level with values that are exact in floats.
std::string EveryAbility() {
    // The loop runs through the enum values in order, starting at None, so an entry's place in the
    // list equals its type. Tests rely on that when they index modificationsCanHave by type; a new
    // type needs a higher limit here.
    std::string list;
    for (int t = 0; t <= 12; ++t) {
        const auto type = ModificationType(t);
        // The weapons already shoot bolts, so the ability that changes the bullet names another
        // one, or the change could not be seen. The others pass "bolt" on to the one-off shots
        // that use it.
        const char* bullet = type == ModificationType::Projectile ? "rocket" : "bolt";
        // Each type gets all the fields, not just its own. An ability that read a field it should
        // not would then change a value and fail the comparison.
        list +=
            std::string(list.empty() ? "" : ", ") + R"({"type": ")" + game::EnumText(type) +
            R"(", "values": [{"level": "I", "damage": 2, "attackSpeed": 1.5, "pierce": 3, "bulletsPerFire": 4,
                "heal": 5, "healTime": 2, "useTime": 3, "repeatUseTime": 6, "projectile": ")" +
            bullet + R"(", "list": "Abilities/pick.json"}]})";
    }
    return list;
}

// Bolt bullets: level One deals 10 and does not pierce, level Two deals 16 and pierces 2.
constexpr const char* kBoltType = R"({"projectile": "Bullets/bolt.json", "stats": [
    {"cost": 1, "shootThrough": 1, "damage": 10, "freezeTime": 0.5},
    {"cost": 2, "shootThrough": 2, "damage": 16, "freezeTime": 1}]})";

struct Values {
    float damage;
    int shootThrough;
    float speed, bulletsPerSecond;
    int perFire;
    float healPerSecond, healTimer;
    std::string bullet;
    glm::vec3 size;
    bool operator==(const Values&) const = default;
};

// Lets GoogleTest print both snapshots when they differ. It stands in the same namespace as
// Values, because that is where the lookup finds it.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "{damage " << v.damage << ", through " << v.shootThrough << ", speed " << v.speed
              << ", rate " << v.bulletsPerSecond << ", per fire " << v.perFire << ", heal " << v.healPerSecond
              << "/" << v.healTimer << ", bullet " << v.bullet << ", size " << v.size.x << "x" << v.size.y
              << "}";
}

// Takes any kind: the heal values are 0 unless the weapon is a Healer, and the bullet name is
// empty when no bullet has been selected yet, as before the first reset.
Values Read(const game::Weapon& w) {
    const auto* healer = dynamic_cast<const game::Healer*>(&w);
    return {w.CurrentDamage(),
            w.CurrentShootThrough(),
            w.CurrentProjectileSpeed(),
            w.CurrentBulletsPerSecond(),
            w.CurrentProjectilesPerFire(),
            healer ? healer->CurrentHealPerSecond() : 0,
            healer ? healer->CurrentHealTimer() : 0,
            w.CurrentProjectile() && w.CurrentProjectile()->projectile
                ? w.CurrentProjectile()->projectile->Name()
                : "",
            w.CurrentProjectileSize()};
}

class WeaponStatsTest : public ArsenalTest {
protected:
    // Writes one weapon of each kind with the same numbers, so one set of expected values fits
    // them all. `more` is pasted behind the last array of the JSON object and must therefore begin
    // with a comma. Call it before Start, which makes the records available.
    void WriteKinds(const std::string& more = "") {
        for (int i = 0; i < 5; ++i)
            WriteWeapon(kKinds[i], kKinds[i], i, kKinds[i],
                        R"("bulletsPerSecond": 4, "projectileSpeed": 12, "modificationsCanHave": [)" +
                            EveryAbility() + R"(], "projectilesCanHave": [)" + kBoltType + "]" + more);
    }
};

} // namespace

// Every kind, every ability type: the current values after SetToDefaultValues, after
// ApplyAbility and after RemoveAbility, which gives back exactly the values before.
TEST_F(WeaponStatsTest, EveryAbilityTypeChangesItsValuesAndRemovingItRestoresThem) {
    WriteKinds();
    Start();
    // Stands in for the hand and notes the shots asked for, so one-off abilities can be checked
    // without bullets in flight.
    ShotRecorder* hand = HandInLevel();
    using Change = std::function<void(Values&, bool healer)>;
    struct Row {
        ModificationType type;
        Change change;
        const char* shot; // the one-off shot asked for, if any
    };
    const Row rows[] = {
        {ModificationType::Damage, [](Values& v, bool) { v.damage *= 2; }, ""},
        {ModificationType::Ammo, [](Values&, bool) {}, ""},
        {ModificationType::AttackSpeed, [](Values& v, bool) { v.bulletsPerSecond *= 1.5f; }, ""},
        {ModificationType::Heal,
         [](Values& v, bool healer) {
             // Heal adds where most of the other effects multiply: 10 + 5 a second and 5 + 2
             // seconds. Kinds other than the Healer must ignore it.
             if (healer) v.healPerSecond += 5, v.healTimer += 2;
         },
         ""},
        {ModificationType::FireBall, [](Values&, bool) {}, "fireball"},
        {ModificationType::BulletsPerFire, [](Values& v, bool) { v.perFire = 4; }, ""},
        {ModificationType::Projectile,
         [](Values& v, bool) {
             // Besides changing the bullet, this ability applies the damage and rate factors of
             // its own values: 10 becomes 20 and 4 becomes 6.
             v.damage *= 2, v.bulletsPerSecond *= 1.5f;
             v.bullet = "Rocket", v.size = {2, 2, 1};
         },
         ""},
        {ModificationType::BigRocket, [](Values&, bool) {}, "once"},
        {ModificationType::Pierce, [](Values& v, bool) { v.shootThrough = 3; }, ""},
        {ModificationType::Invulnerable, [](Values&, bool) {}, "once"},
        // The list's first entry, a damage factor of 2, after SetToDefaultValues.
        {ModificationType::RandomAbility, [](Values& v, bool) { v.damage *= 2; }, ""},
        {ModificationType::WaterBall, [](Values&, bool) {}, "once"},
    };
    for (const char* kind : kKinds) {
        game::Weapon* w = Record(kind);
        ASSERT_NE(w, nullptr);
        const bool healer = dynamic_cast<game::Healer*>(w) != nullptr;
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(kind) + " with " + game::EnumText(row.type));
            game::Modification* mod = &w->modificationsCanHave[size_t(row.type)];
            w->SetAbility(mod);
            // Done anew for each row so that the values start from the same place, and so that the
            // random ability gives the first entry of its list.
            w->SetToDefaultValues();
            const Values before = Read(*w);
            // Damage 10 and piercing 1 come from the bolt's level One, speed and rate from
            // WriteKinds. The healer takes its heal per second from the bullet's damage; its 5 s
            // are the default, as WriteKinds gives no timer.
            EXPECT_EQ(before,
                      (Values{10, 1, 12, 4, 1, healer ? 10.0f : 0, healer ? 5.0f : 0, "Bolt", {1, 1, 1}}));
            hand->shots.clear();

            EXPECT_TRUE(w->ApplyAbility(mod));
            Values expected = before;
            row.change(expected, healer);
            EXPECT_EQ(Read(*w), expected);
            // Stops the test on a wrong count, so that shots[0] below is read only if it exists.
            ASSERT_EQ(hand->shots.size(), std::string(row.shot).empty() ? 0u : 1u);
            if (!hand->shots.empty()) {
                EXPECT_EQ(hand->shots[0].kind, row.shot);
                EXPECT_EQ(hand->shots[0].bulletId, "bolt");
                // The damage passed with the shot is the ability's own value of 2, not the
                // weapon's 10.
                EXPECT_EQ(hand->shots[0].damage, 2);
            }

            EXPECT_TRUE(w->RemoveAbility(mod));
            EXPECT_EQ(Read(*w), before);
            // The same count as after applying: taking the ability away must not shoot a second
            // time.
            EXPECT_EQ(hand->shots.size(), std::string(row.shot).empty() ? 0u : 1u);
        }
        // No ability, or one of type None: nothing happens and the answer is false.
        game::Modification* none = &w->modificationsCanHave[0];
        const Values before = Read(*w);
        EXPECT_FALSE(w->ApplyAbility(none));
        EXPECT_FALSE(w->RemoveAbility(none));
        EXPECT_FALSE(w->ApplyAbility(nullptr));
        EXPECT_FALSE(w->RemoveAbility(nullptr));
        EXPECT_EQ(Read(*w), before);
    }
}

// Follows the current values through their sources: the bullet type at its level, SetProjectile,
// the full reset and the power-up.
TEST_F(WeaponStatsTest, DefaultValuesComeFromTheSelectedBulletTypeAtItsLevel) {
    WriteKinds();
    Start();
    game::Weapon* gun = Record("Gun");
    EXPECT_EQ(gun->CurrentProjectile(), nullptr);
    EXPECT_EQ(gun->CurrentDamage(), 0); // nothing before the first reset
    gun->SetToDefaultValues();
    EXPECT_EQ(gun->CurrentProjectile(), &gun->projectilesCanHave[0]);

    // SetProjectile takes the damage only; piercing waits for SetToDefaultValues.
    gun->projectilesCanHave[0].SetLevel(game::ProjectileLevel::Two);
    gun->SetProjectile(&gun->projectilesCanHave[0]);
    EXPECT_EQ(gun->CurrentDamage(), 16);
    EXPECT_EQ(gun->CurrentShootThrough(), 1);
    gun->SetToDefaultValues();
    EXPECT_EQ(gun->CurrentShootThrough(), 2);

    // The reset keeps the laser, the bullet size and the fitted ability.
    gun->SetCurrentLaserAimAssist(true);
    gun->SetCurrentProjectileSize({3, 3, 1});
    gun->SetAbility(&gun->modificationsCanHave[1]);
    // Set to something other than 0, so the check after the reset shows that the random ability
    // starts again from the first entry.
    gun->lastRandomAbilityIndex = 2;
    gun->SetToDefaultValues();
    EXPECT_TRUE(gun->CurrentLaserAimAssist());
    EXPECT_EQ(gun->CurrentProjectileSize(), glm::vec3(3, 3, 1));
    EXPECT_EQ(gun->CurrentModification(), &gun->modificationsCanHave[1]);
    EXPECT_EQ(gun->lastRandomAbilityIndex, 0);

    // The attack-rate power-up multiplies and divides the current rate.
    gun->ChangeAttackRate(2);
    EXPECT_EQ(gun->CurrentBulletsPerSecond(), 8);
    gun->ChangeAttackRate(0.5f);
    EXPECT_EQ(gun->CurrentBulletsPerSecond(), 4);
    EXPECT_EQ(gun->CurrentAttackRate(), 0.25f);
}

TEST_F(WeaponStatsTest, AWeaponWithoutARateOfFireHasNoIntervalBetweenShots) {
    WriteWeapon("free", "Bow", 0, "Free",
                std::string(R"("bulletsPerSecond": 0, "projectilesCanHave": [)") + kBoltType + "]");
    Start();
    game::Weapon* bow = Record("free");
    bow->SetToDefaultValues();
    // Zero is a special case: taking 1 / 0 would give an infinite interval and the weapon could
    // not shoot at all. An interval of 0 lets the bow shoot as soon as it is let go.
    EXPECT_EQ(bow->CurrentBulletsPerSecond(), 0);
    EXPECT_EQ(bow->CurrentAttackRate(), 0);
}

// Removing a bullets-per-shot or piercing ability leaves 1, not the authored values.
TEST_F(WeaponStatsTest, RemovingBulletsPerFireOrPierceLeavesOne) {
    // The text begins with a comma because it is pasted into the JSON behind the last array.
    WriteKinds(R"(, "projectilesPerFire": 5)");
    Start();
    game::Weapon* gun = Record("Gun");
    gun->projectilesCanHave[0].SetLevel(game::ProjectileLevel::Two);
    gun->SetToDefaultValues();
    // The authored values must differ from 1, or leaving 1 and restoring them would look the same.
    // Here bullets per shot go 5, 4, 1 and piercing 2, 3, 1.
    ASSERT_EQ(gun->CurrentProjectilesPerFire(), 5);
    ASSERT_EQ(gun->CurrentShootThrough(), 2);
    game::Modification* perFire = &gun->modificationsCanHave[size_t(ModificationType::BulletsPerFire)];
    game::Modification* pierce = &gun->modificationsCanHave[size_t(ModificationType::Pierce)];
    gun->ApplyAbility(perFire);
    gun->ApplyAbility(pierce);
    EXPECT_EQ(gun->CurrentProjectilesPerFire(), 4);
    EXPECT_EQ(gun->CurrentShootThrough(), 3);
    gun->RemoveAbility(perFire);
    gun->RemoveAbility(pierce);
    EXPECT_EQ(gun->CurrentProjectilesPerFire(), 1);
    EXPECT_EQ(gun->CurrentShootThrough(), 1);
}

TEST_F(WeaponStatsTest, TheRandomAbilityNeverPicksTheSameEntryTwiceInARow) {
    WriteKinds();
    Start();
    rg::SceneObject* label = runtime->CreateObject("BulletName", scene);
    HandInLevel();
    // The label is given to the manager before the first name is set, because the test later reads
    // the chosen ability's name from it.
    game::WeaponManager::Instance()->bulletName = label->AddComponent<rg::Text>();

    game::Weapon* healer = Record("Healer");
    game::Modification* random = &healer->modificationsCanHave[size_t(ModificationType::RandomAbility)];
    healer->SetAbility(random);
    healer->SetToDefaultValues();
    game::WeaponManager::Instance()->SetBulletName("Bolt");

    // The first use after a reset gives the list's first entry, with its times.
    healer->ApplyAbility(random);
    ASSERT_NE(healer->RandomAbilityChosen(), nullptr);
    EXPECT_EQ(healer->RandomAbilityChosen()->Name(), "Power");
    EXPECT_EQ(healer->GetCurrentAbility(), healer->RandomAbilityChosen());
    // The chosen entry's times replace those of the random ability itself, which EveryAbility
    // wrote as 3 and 6. The use and cooldown thus last as long as the chosen ability asks.
    EXPECT_EQ(random->CurrentValues()->useTime, 4);
    EXPECT_EQ(random->CurrentValues()->repeatUseTime, 9);
    EXPECT_EQ(game::WeaponManager::Instance()->bulletName->GetText(),
              "Bullet Name: Bolt\nAbility Name: Power");
    EXPECT_EQ(healer->CurrentDamage(), 20);
    healer->RemoveAbility(random);
    EXPECT_EQ(healer->CurrentDamage(), 10);
    // Removal undoes the chosen entry first and then forgets it, so the damage is back at 10 and
    // no choice is left over.
    EXPECT_EQ(healer->RandomAbilityChosen(), nullptr);

    // Later picks differ from the one before; a chosen heal goes through the healer's own rules.
    std::string last = "Power";
    bool healed = false;
    // The picks are random, so 40 uses give Heal ample chance to come up. `healed` makes sure that
    // the check inside the branch has really run.
    for (int use = 0; use < 40; ++use) {
        healer->ApplyAbility(random);
        const std::string name = healer->RandomAbilityChosen()->Name();
        EXPECT_NE(name, last);
        last = name;
        auto* h = static_cast<game::Healer*>(healer);
        if (name == "Heal") {
            EXPECT_EQ(h->CurrentHealPerSecond(), 15);
            healed = true;
        }
        healer->RemoveAbility(random);
        // Checked after each use, whatever was picked: an effect left behind would add up over the
        // rounds and spoil the later checks.
        EXPECT_EQ(h->CurrentHealPerSecond(), 10);
        EXPECT_EQ(healer->CurrentShootThrough(), 1);
    }
    EXPECT_TRUE(healed);
}

// The rule against repeats cannot hold for a list of one, so the same entry must come back instead
// of the search going on without end.
TEST_F(WeaponStatsTest, ARandomAbilityWithOneEntryGivesItEveryTime) {
    Write("Abilities/one.json", R"({"type": "ModificationList", "list": [
        {"type": "AttackSpeed", "values": [{"level": "I", "attackSpeed": 2}]}]})");
    WriteWeapon("gun", "Gun", 0, "Gun",
                std::string(R"("modificationsCanHave": [{"type": "RandomAbility",
        "values": [{"level": "I", "list": "Abilities/one.json"}]}], "projectilesCanHave": [)") +
                    kBoltType + "]");
    Start();
    game::Weapon* gun = Record("gun");
    game::Modification* random = &gun->modificationsCanHave[0];
    gun->SetAbility(random);
    gun->SetToDefaultValues();
    for (int use = 0; use < 3; ++use) {
        gun->ApplyAbility(random);
        EXPECT_EQ(gun->RandomAbilityChosen()->Name(), "AttackSpeed");
        // No rate is written for this gun, so it starts from the default of 10 and the factor 2
        // gives 20. The same number in each round shows that the removal brought it back to 10;
        // otherwise the second use would give 40.
        EXPECT_EQ(gun->CurrentBulletsPerSecond(), 20);
        gun->RemoveAbility(random);
    }
}

// The info texts, compared whole.
TEST_F(WeaponStatsTest, DescriptionsOfEveryKind) {
    // The bolt has freeze times too, yet its texts show no freeze line. The line thus depends on
    // the kind of bullet, not on the number, and needs this second bullet to appear.
    const std::string ice = R"({"projectile": "Bullets/ice.json", "stats": [{"cost": 1, "shootThrough": 1,
        "damage": 12.5, "freezeTime": 1.5}]})";
    WriteWeapon("gun", "Gun", 0, "Blaster", std::string(R"("bulletsPerSecond": 4, "recoil": 0.5,
        "projectilesCanHave": [)") + kBoltType + "]");
    // Neither recoil nor bullets per shot is written here, so the expected text shows the default
    // recoil of 1.
    WriteWeapon("slow", "Aoe", 1, "Slow", R"("bulletsPerSecond": 0.4, "projectilesCanHave": [)" + ice + "]");
    WriteWeapon("healer", "Healer", 2, "Mender",
                std::string(R"("healTimer": 4, "projectilesCanHave": [)") + kBoltType + "]");
    WriteWeapon("bow", "Bow", 3, "Longbow", std::string(R"("bulletsPerSecond": 0, "powerPerSecond": 7.5,
        "projectilesCanHave": [)") + kBoltType + "]");
    WriteWeapon("flames", "FlameThrower", 4, "Torch", std::string(R"("bulletsPerSecond": 0,
        "projectilesCanHave": [)") + kBoltType + "]");
    Start();
    const std::string c = "<color=#6600FF>", e = "</color>";
    // The text is a std::string, since it is joined from the colour tags when the test runs.
    struct Row {
        const char* file;
        game::ProjectileLevel level;
        std::string text;
    };
    const Row rows[] = {
        {"gun", game::ProjectileLevel::One,
         "Name: " + c + "Blaster" + e + "\nDamage: " + c + "10" + e + "\nFire rate: " + c + "4\n" + e +
             "Recoil: " + c + "0.5m\n" + e},
        // Piercing from level Two, with the line break inside the colour.
        {"gun", game::ProjectileLevel::Two,
         "Name: " + c + "Blaster" + e + "\nDamage: " + c + "16" + e + "\nPiercing Through: " + c + "2\n" + e +
             "Fire rate: " + c + "4\n" + e + "Recoil: " + c + "0.5m\n" + e},
        // A freezing bullet; 0.4 shots per second show an empty rate ("#,#" writes nothing).
        {"slow", game::ProjectileLevel::One,
         "Name: " + c + "Slow" + e + "\nDamage: " + c + "12.5" + e + "\nFreeze Duration: " + c + "1.5" + e +
             "\nFire rate: " + c + "\n" + e + "Recoil: " + c + "1m\n" + e},
        {"healer", game::ProjectileLevel::One,
         "Name: " + c + "Mender" + e + "\nHeal per Second: " + c + "10" + e + "\nHeal Duration: " + c + "4" +
             e + "\n"},
        // No rate of fire: no rate line.
        {"bow", game::ProjectileLevel::One,
         "Name: " + c + "Longbow" + e + "\nDamage: " + c + "10" + e + "\nPower Per Second: " + c + "7.5" + e +
             "\n"},
        // The flame thrower shows its rate in any case.
        {"flames", game::ProjectileLevel::One,
         "Name: " + c + "Torch" + e + "\nDamage: " + c + "10" + e + "\nFire rate: " + c + "\n" + e},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        game::Weapon* w = Record(row.file);
        // The level is set before the reset, which reads damage and piercing from it. Two rows
        // share the gun's record, so each row must set its own level and not rely on the one left
        // by the row before.
        w->projectilesCanHave[0].SetLevel(row.level);
        w->SetToDefaultValues();
        EXPECT_EQ(w->Description(), row.text);
    }
}
