// The content checker's rules for the arsenal: every weapon record of "Weapons" and every
// bullet template of "Bullets" loads, and what the store, the save slot and the weapons rely
// on holds (unique ids, bullet types and abilities within their levels, every bullet an
// ability or bullet type names exists).
#include <set>

#include "game/bullets/bullet_controller.hpp"
#include "game/store/catalogue.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/content_checker.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

namespace {

// Collects the findings for one file, so that a single run reports them all and not just the
// first. Each is a line of the form "path: where: what", and an empty text means that the file
// passed.
struct Problems {
    std::string path;
    std::string text;
    void Add(const std::string& where, const std::string& what) {
        text += (text.empty() ? "" : "\n") + path + ": " + where + ": " + what;
    }
};

// Compares against the bullet templates as BulletTemplates lists them, so an id counts as existing
// only if one of those templates carries it.
bool BulletExists(rg::Runtime& runtime, const std::string& id) {
    for (const rg::Template* t : BulletTemplates(runtime))
        if (BulletId(t) == id) return true;
    return false;
}

// The ability types whose levels must name a bullet in `projectile`. A new type that relies on
// that field has to be added here, or a wrong id in it goes unreported.
bool NeedsBullet(ModificationType type) {
    switch (type) {
    case ModificationType::FireBall:
    case ModificationType::Projectile:
    case ModificationType::BigRocket:
    case ModificationType::Invulnerable:
    case ModificationType::WaterBall:
        return true;
    default:
        return false;
    }
}

// Checks one ability with all its levels and, for a random ability, calls itself for each ability
// in the lists. `where` grows with the depth, as in "modificationsCanHave[1].values[0].list[2]",
// so a message points at the exact entry. `inRandomList` is true for abilities that come from such
// a list.
void CheckAbility(rg::Runtime& runtime, const Modification& mod, const std::string& where, bool inRandomList,
                  Problems& p) {
    if (mod.Type() == ModificationType::None)
        p.Add(where, "an ability of type None does nothing; leave it out");
    if (inRandomList && mod.Type() == ModificationType::RandomAbility)
        p.Add(where, "a random ability's list may not hold a random ability");
    // A wrong number of levels is reported, but the levels that are there are still checked.
    if (mod.values.empty() || mod.values.size() > size_t(kModificationLevelCount))
        p.Add(where + ".values", "expected 1 to 10 levels, found " + std::to_string(mod.values.size()));
    for (size_t i = 0; i < mod.values.size(); ++i) {
        const ModificationValue& v = mod.values[i];
        const std::string at = where + ".values[" + std::to_string(i) + "]";
        // A level must equal its position, so values[2] has to carry level 2. This rules out gaps,
        // repeats and a wrong order in one test.
        if (int(v.level) != int(i))
            p.Add(at + ".level",
                  "expected level " + EnumText(ModificationLevel(int(i))) + ", found " + EnumText(v.level));
        if (v.cost < 0) p.Add(at + ".cost", "a price cannot be negative");
        if (v.useTime < 0 || v.repeatUseTime < 0) p.Add(at, "use and cooldown times cannot be negative");
        // Only the fields that matter to the type are tested, so an unused field may keep any
        // value.
        switch (mod.Type()) {
        case ModificationType::Damage:
        case ModificationType::AttackSpeed:
        case ModificationType::Projectile:
            // Removing the ability divides by the factors it multiplied with.
            if (v.damage <= 0 || v.attackSpeed <= 0)
                p.Add(at, "damage and attackSpeed factors must be above 0");
            break;
        case ModificationType::Pierce:
            if (v.pierce < 1) p.Add(at + ".pierce", "expected at least 1");
            break;
        case ModificationType::BulletsPerFire:
            if (v.bulletsPerFire < 1) p.Add(at + ".bulletsPerFire", "expected at least 1");
            break;
        case ModificationType::RandomAbility:
            // A missing list and an empty one are the same problem: there would be nothing to
            // choose from.
            if (!v.list || v.list->list.empty()) {
                p.Add(at + ".list", "a random ability needs a list of abilities");
            } else {
                for (size_t k = 0; k < v.list->list.size(); ++k)
                    CheckAbility(runtime, v.list->list[k], at + ".list[" + std::to_string(k) + "]", true, p);
            }
            break;
        default:
            break;
        }
        // Stands outside the switch because it cuts across the types: a Projectile ability has its
        // factors tested above and its bullet tested here.
        if (NeedsBullet(mod.Type()) && !BulletExists(runtime, v.projectile))
            p.Add(at + ".projectile", "no bullet template in \"Bullets\" has the id '" + v.projectile + "'");
    }
}

void CheckProjectile(rg::Runtime& runtime, const Projectile& proj, const std::string& where, Problems& p) {
    const std::string id = BulletId(proj.projectile);
    // Without a usable id the remaining tests have nothing to compare with, so this one message
    // replaces them.
    if (!proj.projectile || id.empty()) {
        p.Add(where + ".projectile", "expected a bullet template whose root has a BulletController");
        return;
    }
    // TemplateID may be left empty; only one that is filled in has to agree with the template.
    if (!proj.TemplateID.empty() && proj.TemplateID != id)
        p.Add(where + ".TemplateID",
              "'" + proj.TemplateID + "' is not the template's bullet id '" + id + "'");
    // The template can be referenced directly and still be stored elsewhere, where a search by id
    // through the bullet templates would not find it.
    if (!BulletExists(runtime, id))
        p.Add(where + ".projectile",
              "the template with bullet id '" + id + "' is not in the \"Bullets\" folder");
    if (proj.stats.empty() || proj.stats.size() > size_t(kProjectileLevelCount))
        p.Add(where + ".stats", "expected 1 to 10 levels, found " + std::to_string(proj.stats.size()));
    for (size_t i = 0; i < proj.stats.size(); ++i) {
        const ProjectileStats& s = proj.stats[i];
        const std::string at = where + ".stats[" + std::to_string(i) + "]";
        // Zero is accepted for the price, the damage and the freeze time, but a bullet has to
        // count for at least one hit in shootThrough.
        if (s.cost < 0) p.Add(at + ".cost", "a price cannot be negative");
        if (s.shootThrough < 1) p.Add(at + ".shootThrough", "expected at least 1");
        if (s.damage < 0 || s.freezeTime < 0) p.Add(at, "damage and freezeTime cannot be negative");
    }
}

// Checks one weapon record. If it does not load, the loader's message is the result; otherwise
// `error` receives everything found, and the file passes only when that is empty.
bool CheckWeapon(rg::Runtime& runtime, const std::string& path, std::string& error) {
    rg::Assets& assets = runtime.GetAssets();
    Weapon* weapon = assets.GetRecord<Weapon>(path, &error);
    if (!weapon) return false;
    Problems p{path, ""};

    // The default gun and unique ids, checked on the folder's first file.
    std::vector<std::string> files = assets.ListFolder("Weapons");
    // A rule about the whole folder would fail on every file alike, so it is tied to the first one
    // and reported once.
    if (!files.empty() && files.front() == path) {
        bool defaultGun = false;
        // The default gun needs both the id 0 and a LoadWeaponToStore() that returns false.
        for (Weapon* w : assets.LoadAllRecords<Weapon>("Weapons"))
            defaultGun = defaultGun || (w->ID() == 0 && !w->LoadWeaponToStore());
        if (!defaultGun) p.Add("id", "no weapon in the store has the id 0 (the default gun of a new slot)");
    }
    for (const std::string& other : files) {
        // Comparing only with the files before this one reports a clash on the later file and not
        // on both. If a, b and c share an id, b names a, and c names a and b. This relies on the
        // folder being listed in the same order each time.
        if (other == path) break;
        Weapon* w = assets.GetRecord<Weapon>(other);
        // A file that does not load is passed over here, since its own check reports it.
        if (w && w->ID() == weapon->ID())
            p.Add("id", std::to_string(weapon->ID()) + " is also the id of " + other);
    }

    if (weapon->projectilesCanHave.empty())
        p.Add("projectilesCanHave", "a weapon needs at least one bullet type");
    std::set<std::string> bulletIds;
    for (size_t i = 0; i < weapon->projectilesCanHave.size(); ++i) {
        const Projectile& proj = weapon->projectilesCanHave[i];
        const std::string where = "projectilesCanHave[" + std::to_string(i) + "]";
        CheckProjectile(runtime, proj, where, p);
        // insert() returns false in `second` when the id is already in the set, so the second
        // entry is the one reported.
        if (!bulletIds.insert(BulletId(proj.projectile)).second)
            p.Add(where, "the weapon has this bullet type twice");
    }
    std::set<ModificationType> types;
    for (size_t i = 0; i < weapon->modificationsCanHave.size(); ++i) {
        const Modification& mod = weapon->modificationsCanHave[i];
        const std::string where = "modificationsCanHave[" + std::to_string(i) + "]";
        // A weapon's own abilities may include a random one, hence false; only the entries inside
        // its list may not.
        CheckAbility(runtime, mod, where, false, p);
        // The store and the save slot find an ability by its type.
        if (!types.insert(mod.Type()).second) p.Add(where, "the weapon has two abilities of this type");
    }
    // A rate of 0 is allowed, while a shot must release at least one projectile.
    if (weapon->bulletsPerSecond < 0) p.Add("bulletsPerSecond", "cannot be negative");
    if (weapon->projectilesPerFire < 1) p.Add("projectilesPerFire", "expected at least 1");
    if (weapon->cost < 0) p.Add("cost", "a price cannot be negative");
    error = p.text;
    return error.empty();
}

// Checks one bullet template, with the same result rules as CheckWeapon.
bool CheckBullet(rg::Runtime& runtime, const std::string& path, std::string& error) {
    rg::Assets& assets = runtime.GetAssets();
    const rg::Template* bullet = assets.Get<rg::Template>(path, &error);
    if (!bullet) return false;
    Problems p{path, ""};
    std::vector<BulletController*> bullets;
    // Only the root is searched, so a bullet component on a child does not count.
    bullet->Root().GetComponents(bullets);
    // The tests in the other branch read the first component, which is only there and unambiguous
    // when the count is exactly 1.
    if (bullets.size() != 1) {
        p.Add(bullet->Name(), "a bullet template's root carries exactly one bullet component");
    } else {
        const BulletController& b = *bullets.front();
        if (b.ID.empty()) p.Add(bullet->Name(), "the bullet needs an ID");
        if (!b.ShopPreview()) p.Add(bullet->Name(), "the bullet needs a shopPreview for the store");
        for (const std::string& other : assets.ListFolder("Bullets")) {
            // As with the weapons, only earlier files are compared, so a shared id is reported on
            // the later one.
            if (other == path) break;
            if (BulletId(assets.Get<rg::Template>(other)) == b.ID)
                p.Add(bullet->Name(), "the bullet id '" + b.ID + "' is also the id of " + other);
        }
    }
    error = p.text;
    return error.empty();
}

bool CheckAbilityList(rg::Runtime& runtime, const std::string& path, std::string& error) {
    ModificationList* list = runtime.GetAssets().GetRecord<ModificationList>(path, &error);
    if (!list) return false;
    Problems p{path, ""};
    // The entries are treated as part of a random ability's list, so a random ability among them
    // is refused. An empty list passes here and is reported by CheckAbility where a random ability
    // refers to it.
    for (size_t k = 0; k < list->list.size(); ++k)
        CheckAbility(runtime, list->list[k], "list[" + std::to_string(k) + "]", true, p);
    error = p.text;
    return error.empty();
}

// Initialising this constant is what registers the checks; its value is not read, hence
// maybe_unused. The && chain stops at the first registration that returns false, and the ones
// after it are then not made.
[[maybe_unused]] const bool registered = rg::RegisterRecordFolder("Weapons", &CheckWeapon) &&
                                         rg::RegisterRecordFolder("Bullets", &CheckBullet) &&
                                         rg::RegisterRecordFolder("Abilities", &CheckAbilityList);

} // namespace

} // namespace game
