/*
 * Brings the shared weapon records into agreement with one save slot and keeps the bullet
 * templates this needs. RelinkSlot loads the weapon records and passes them, with BulletTemplates'
 * list, to AlignWeaponsWithSlot, which resets a weapon before it applies the slot's owned weapon,
 * ability and bullet type. Data also flows back: a level past the last one is clamped in the
 * record and in the slot, and a saved ability the weapon lacks is cleared from the slot.
 * RelinkSlot then reports the slot entries that are still without a weapon.
 */
#include "game/store/catalogue.hpp"

#include "game/bullets/bullet_controller.hpp"
#include "game/persistence/save_records.hpp"
#include "game/store/store_manager.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace game {

namespace {
// Lives in the runtime's session storage. The flag is separate from the list so that a folder that
// yields no template is not scanned again.
struct BulletCatalogue {
    bool loaded = false;
    std::vector<const rg::Template*> templates;
};

// A null log silences the report; the alignment itself goes on unchanged.
void Report(rg::Logger* log, const std::string& text) {
    if (log) log->Warning("Save slot: " + text);
}

// The saved ability: bought at its saved level, fitted and usable; none when the weapon has
// no ability of the saved type.
void AlignAbility(WeaponData& wd, Weapon& w, rg::Logger* log) {
    Modification* mod = nullptr;
    if (WeaponData::WeaponHasCurrentModification(wd))
        mod = StoreManager::GetModificationByType(&w, wd.currentModification.Type);
    // A null mod covers two cases: nothing was saved, which passes silently, and a saved type the
    // weapon lacks, which is reported. Both leave a default entry in the slot.
    if (!mod) {
        if (WeaponData::WeaponHasCurrentModification(wd))
            Report(log, w.theName + " has no ability of type " + EnumText(wd.currentModification.Type) +
                            "; the saved ability is dropped.");
        wd.currentModification = ModificationSave();
        return;
    }
    mod->SetIsBought(true);
    mod->SetCurrentLevel(wd.currentModification.Level);
    mod->SetIsUseable(true);
    w.SetAbility(mod);
    // The level is checked after it is set, by reading it back from the ability. With a last level
    // of 2, a saved 4 is reported and becomes 2, and the slot's entry is rewritten so that record
    // and save agree.
    if (int(mod->CurrentLevel()) > int(mod->LastLevel())) {
        Report(log, w.theName + ": ability level " + EnumText(mod->CurrentLevel()) +
                        " is past its last level " + EnumText(mod->LastLevel()) + "; clamped.");
        mod->SetCurrentLevel(mod->LastLevel());
        wd.currentModification.SetModification(mod);
    }
}

// Every bullet type gets its template by id and the slot's bullet level; the saved one is
// bought, selected and at its saved level.
void AlignProjectiles(const Slot& slot, WeaponData& wd, Weapon& w,
                      const std::vector<const rg::Template*>& bullets, rg::Logger* log) {
    bool found = false;
    for (Projectile& p : w.ProjectilesStore()) {
        // The template by id, so that one a bullet-changing ability left in place is undone.
        if (p.TemplateID.empty()) p.TemplateID = BulletId(p.projectile);
        // The loop does not stop at a match, so with duplicate ids the last template in the list
        // wins. Without a match the bullet type keeps the template it has.
        for (const rg::Template* t : bullets)
            if (BulletId(t) == p.TemplateID) p.projectile = t;
        // Set before the id test, so that the types which are not selected get the slot's level;
        // the selected one is overwritten below with its own saved level.
        p.SetLevel(slot.LastProjectileLevel);
        if (p.TemplateID != wd.currentProjectile.ID) continue;
        found = true;
        p.SetIsBought(true);
        p.SetLevel(wd.currentProjectile.Level);
        w.SetProjectile(StoreManager::GetProjectileById(&w, wd.currentProjectile.ID));
        // Levels are zero-based indices into stats: with three entries the last level is 2, so a
        // saved 3 is clamped to 2 in both the record and the slot.
        const int last = int(p.stats.size()) - 1;
        if (int(p.Level()) > last) {
            Report(log, w.theName + ": bullet level " + std::to_string(int(p.Level())) + " of " +
                            p.TemplateID + " is past its last level; clamped.");
            p.SetLevel(ProjectileLevel(last));
            wd.currentProjectile.SetProjectile(p);
        }
    }
    if (!found && !wd.currentProjectile.ID.empty())
        Report(log,
               w.theName + " has no bullet type '" + wd.currentProjectile.ID + "'; it fires its first one.");
}
} // namespace

const std::vector<const rg::Template*>& BulletTemplates(rg::Runtime& runtime) {
    BulletCatalogue& catalogue = runtime.Session<BulletCatalogue>();
    if (!catalogue.loaded) {
        // Set before loading starts, so a template that fails is logged once and not tried again
        // on later calls.
        catalogue.loaded = true;
        rg::Assets& assets = runtime.GetAssets();
        for (const std::string& path : assets.ListFolder("Bullets")) {
            std::string error;
            if (const rg::Template* t = assets.Get<rg::Template>(path, &error))
                catalogue.templates.push_back(t);
            else
                runtime.Log().Error(error);
        }
    }
    return catalogue.templates;
}

std::string BulletId(const rg::Template* bullet) {
    const BulletController* b = bullet ? bullet->Root().GetComponent<BulletController>() : nullptr;
    return b ? b->ID : std::string();
}

void AlignWeaponsWithSlot(Slot& slot, const std::vector<Weapon*>& weapons,
                          const std::vector<const rg::Template*>& bullets, rg::Logger* log) {
    for (Weapon* w : weapons) {
        // Must come before the slot is applied, or the state set for another slot would stay on
        // weapons this slot does not own.
        StoreManager::ResetWeapon(w);
        for (WeaponData& wd : slot.WeaponsOwned) {
            if (wd.idWeapon != w->ID()) continue;
            wd.weapon = w;
            w->SetIsBought(true);
            // Inventory slots are linked inside the ownership match. One that names a weapon the
            // slot does not own therefore gets no link here, which RelinkSlot later reports.
            for (WeaponSlot& ws : slot.weaponSlots)
                if (ws.weaponID == w->ID()) ws.SetToSlot(w);
            AlignAbility(wd, *w, log);
            AlignProjectiles(slot, wd, *w, bullets, log);
        }
        if (!w->IsBought())
            for (Projectile& p : w->ProjectilesStore())
                StoreManager::ResetProjectile(&p);
        // The selected bullet type's piercing and damage at its level, not the first type's.
        w->SetToDefaultValues();
    }
}

void RelinkSlot(rg::Runtime& runtime, Slot& slot) {
    std::vector<Weapon*> weapons = runtime.GetAssets().LoadAllRecords<Weapon>("Weapons");
    AlignWeaponsWithSlot(slot, weapons, BulletTemplates(runtime), &runtime.Log());
    // Runs after the alignment, since a null weapon means "no record" just when every record has
    // had its chance to link.
    for (const WeaponData& wd : slot.WeaponsOwned)
        if (!wd.weapon)
            runtime.Log().Warning("Save slot: no weapon record has the id " + std::to_string(wd.idWeapon) +
                                  "; the owned weapon is kept in the slot but not used.");
    // An id of -1 marks a slot that holds nothing, so it raises no warning.
    for (const WeaponSlot& ws : slot.weaponSlots)
        if (ws.weaponID != -1 && !ws.weapon)
            runtime.Log().Warning("Save slot: an inventory slot holds weapon id " +
                                  std::to_string(ws.weaponID) +
                                  ", which it does not own or no record has; the slot counts as empty.");
}

} // namespace game
