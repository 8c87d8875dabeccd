/*
 * Puts the weapon with ID 0 into a save slot, both among the owned weapons and in an inventory
 * slot, and returns it, or null when no such record exists. It does not check whether the slot
 * already holds a weapon; that is up to the caller.
 */
#include "game/weapons/default_gun.hpp"

#include <algorithm>

#include "game/persistence/save_records.hpp"
#include "game/store/catalogue.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/runtime.hpp"

namespace game {

Weapon* GiveDefaultGun(rg::Runtime& runtime, Slot& slot) {
    Weapon* gun = nullptr;
    // The search does not stop at a match, so the last record with ID 0 wins.
    for (Weapon* w : runtime.GetAssets().LoadAllRecords<Weapon>("Weapons"))
        if (w->ID() == 0) gun = w;
    if (!gun) {
        runtime.Log().Error("Weapons: no weapon record has id 0, the default gun; the level has no weapon.");
        return nullptr;
    }
    runtime.Log().Warning(
        "The save slot holds no weapon in an open inventory slot; it is given the default gun " +
        gun->Name() + ".");
    auto owned = std::find_if(slot.WeaponsOwned.begin(), slot.WeaponsOwned.end(),
                              [](const WeaponData& wd) { return wd.idWeapon == 0; });
    // A gun already owned skips this set-up and keeps its saved projectile and ability.
    if (owned == slot.WeaponsOwned.end()) {
        slot.WeaponsOwned.emplace_back(gun);
        // Adding to the vector may move its elements, so the iterator is fetched again.
        owned = slot.WeaponsOwned.end() - 1;
        gun->SetIsBought(true);
        for (Projectile& p : gun->ProjectilesStore()) {
            p.SetIsBought(true);
            p.SetLevel(slot.LastProjectileLevel);
            if (p.TemplateID.empty()) p.TemplateID = BulletId(p.projectile);
        }
        Projectile* first = gun->ProjectilesStore().empty() ? nullptr : &gun->ProjectilesStore().front();
        gun->SetProjectile(first);
        if (first) owned->currentProjectile.SetProjectile(*first);
        gun->SetAbility(nullptr);
        gun->SetToDefaultValues();
    }
    owned->weapon = gun;
    auto open = std::find_if(slot.weaponSlots.begin(), slot.weaponSlots.end(),
                             [](const WeaponSlot& s) { return s.open; });
    // With no slot open, the first one is opened, and created if the list is empty.
    if (open == slot.weaponSlots.end()) {
        if (slot.weaponSlots.empty()) slot.weaponSlots.emplace_back(nullptr, true);
        open = slot.weaponSlots.begin();
        open->open = true;
    }
    open->SetToSlot(gun);
    return gun;
}

} // namespace game
