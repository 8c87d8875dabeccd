#pragma once
#include <vector>

#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class ScrollRect;
class SceneObject;
class Sprite;
class Template;
} // namespace rg

namespace game {

class Modification;
class Projectile;
struct Slot;
class Weapon;
struct WeaponSlot;

// The menu's inventory: the weapon slots of the current save slot (the weapons taken into a
// level), which owned weapon goes into which slot, and the ability and bullet type each
// owned weapon carries. A save slot has three weapon slots; the last one is never shown.
class InventoryManager : public rg::Component {
public:
    static InventoryManager* Instance() { return rg::CurrentInstance<InventoryManager>(); }

    // --- authored ---
    rg::ScrollRect* weaponSlots = nullptr; // its content's first child is the grid of slot entries
    rg::ScrollRect* weaponInventory = nullptr;
    rg::ScrollRect* modificationInventory = nullptr;
    rg::ScrollRect* bulletsInventory = nullptr;
    // One slot entry, with the children "BuyForRealMoney", "ChangeButton" (text "ChangeText"),
    // "InspectButton", "DescriptionText" and "WeaponLook".
    const rg::Template* inventorySlotTemplate = nullptr;
    const rg::Sprite* emptyGunPreview = nullptr;

    void OnCreate() override { GetRuntime().GetInstances().Set(this); }

    // The slot whose weapon the player is choosing; null when none is (or it is gone).
    WeaponSlot* CurrentChanginSlot() const;
    // The entries shown, one per shown slot, in slot order.
    const std::vector<rg::SceneObject*>& Entries() const { return entries_; }

    // Rebuilds the slot entries from the current slot.
    void InitializeInventory();
    // Opens the list of owned weapons that can go into slot `index`.
    void ChangeWeaponSlot(int index);
    // Some weapon slot holds a weapon with `wep`'s id.
    bool IsPartOfInventory(const Weapon* wep) const;
    // Empties the last slot that holds `wep`, then rebuilds.
    void RemoveWeaponFromSlot(const Weapon* wep);
    // Fits an ability to an owned weapon and records it; false when the slot does not own it.
    bool SetModificationToWeapon(Modification* mod, Weapon* wep);
    // Selects a bullet type on an owned weapon and records it; false when the slot does not own it.
    bool SetCurrentProjectile(Projectile* proj, Weapon* wep);
    // A newly bought weapon goes to the first open empty slot, else in place of the default
    // gun; with neither it stays out of the inventory.
    void PutWeaponToAnyOpenSlot(Weapon* wep);
    // Entries of slots bought since they were built become usable.
    void UpdateSlotsIfNeeded();

private:
    // The entry just made for an open slot: its buttons, text and picture.
    void BuildEntry(int index, WeaponSlot& slot);

    std::vector<rg::SceneObject*> entries_;
    int currentChanginSlot_ = -1;
};

} // namespace game
