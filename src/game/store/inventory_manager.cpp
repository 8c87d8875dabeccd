/*
 * Shows the current save slot's weapon slots as a list of entries and changes what they and the
 * owned weapons hold. InitializeInventory rebuilds the list from the save data, and the methods
 * that fill or empty a slot call it again instead of patching single entries. Choosing a weapon
 * takes two steps: ChangeWeaponSlot remembers the slot's index and opens a list, and the weapon
 * panel later asks CurrentChanginSlot where to put the choice. Abilities and bullet types are set
 * on the weapon first, then copied into its save entry and saved.
 */
#include "game/store/inventory_manager.hpp"

#include "game/persistence/database.hpp"
#include "game/store/ui_lookup.hpp"
#include "game/store/windows_manager.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/canvas_group.hpp"
#include "runtime/ui/grid_layout.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/scroll_rect.hpp"
#include "runtime/ui/text.hpp"

namespace game {

// Registers the authored fields by name. The entries and the index of the slot being changed are
// run-time state and stay out.
RG_REGISTER_TYPE(InventoryManager, "InventoryManager") {
    type.Field("weaponSlots", &InventoryManager::weaponSlots)
        .Field("weaponInventory", &InventoryManager::weaponInventory)
        .Field("modificationInventory", &InventoryManager::modificationInventory)
        .Field("bulletsInventory", &InventoryManager::bulletsInventory)
        .Field("inventorySlotTemplate", &InventoryManager::inventorySlotTemplate)
        .Field("emptyGunPreview", &InventoryManager::emptyGunPreview);
}

namespace {
Slot* CurrentSlot() {
    Database* database = Database::Instance();
    return database ? database->CurrentSlot() : nullptr;
}

void SaveSlot() {
    if (Database* database = Database::Instance()) database->SaveAllCurrent();
}

// The grid that holds a scroll view's entries: the first child of its content.
rg::SceneObject* Grid(rg::ScrollRect* scroll) {
    // A missing scroll view, missing content or content without children gives null, and
    // InitializeInventory then builds nothing.
    if (!scroll || !scroll->content) return nullptr;
    const auto& children = scroll->content->Object().GetTransform().Children();
    return children.empty() ? nullptr : &children.front()->Object();
}

// An entry takes presses through its canvas group and its buttons.
void SetInteractable(rg::SceneObject* entry, bool on) {
    if (auto* group = entry->GetComponent<rg::CanvasGroup>()) group->SetInteractable(on);
}
} // namespace

// The choice is kept as an index and checked against the current slot on each call, so a changed
// or missing save slot gives null instead of a stale pointer. The initial -1 also gives null.
WeaponSlot* InventoryManager::CurrentChanginSlot() const {
    Slot* slot = CurrentSlot();
    if (!slot || currentChanginSlot_ < 0 || size_t(currentChanginSlot_) >= slot->weaponSlots.size())
        return nullptr;
    return &slot->weaponSlots[size_t(currentChanginSlot_)];
}

// ---------------------------------------------------------------- the slot entries

void InventoryManager::InitializeInventory() {
    // The old entries go back to the pool before the checks below, so that a missing slot or grid
    // leaves an empty list and not outdated entries.
    rg::Pool& pool = GetRuntime().GetPool();
    for (rg::SceneObject* entry : entries_)
        pool.Despawn(entry);
    entries_.clear();
    Slot* slot = CurrentSlot();
    rg::SceneObject* grid = Grid(weaponSlots);
    if (!slot || !grid || !inventorySlotTemplate) return;
    const int n = int(slot->weaponSlots.size());
    // The last slot is never shown.
    for (int i = 0; i < n - 1; ++i) {
        WeaponSlot& ws = slot->weaponSlots[size_t(i)];
        rg::SceneObject* entry =
            pool.Spawn(*inventorySlotTemplate, {0, 0, 0}, {1, 0, 0, 0}, &grid->GetTransform());
        // A pooled entry may return at its former place among the children; moving it to the end
        // keeps the grid in slot order.
        entry->GetTransform().SetAsLastSibling();
        entries_.push_back(entry);
        // A reused entry may still show the purchase overlay from its last use, so it is hidden
        // first and shown again just for a closed slot.
        if (rg::SceneObject* closed = NamedChild(entry, "BuyForRealMoney")) closed->SetActive(false);
        // The first closed slot is shown as a locked entry. It is already in entries_, which lets
        // UpdateSlotsIfNeeded unlock it after a purchase.
        if (!ws.open) {
            if (rg::SceneObject* closed = NamedChild(entry, "BuyForRealMoney")) closed->SetActive(true);
            SetInteractable(entry, false);
            break; // no later slot gets an entry
        }
        BuildEntry(i, ws);
    }
    // The height fits n - 1 cells with n - 2 gaps between them. For three slots, a cell height of
    // 100 and a spacing of 10 give 10 * 1 + 100 * 2 = 210. It counts slots, not entries, so
    // stopping at a closed slot does not shrink it.
    if (auto* layout = grid->GetComponent<rg::GridLayout>())
        weaponSlots->content->SetHeight(layout->Spacing().y * float(n - 2) +
                                        layout->CellSize().y * float(n - 1));
}

// Works on entries_.back(), so the caller must have added the entry for this slot just before.
void InventoryManager::BuildEntry(int index, WeaponSlot& ws) {
    rg::SceneObject* entry = entries_.back();
    SetInteractable(entry, true);
    if (auto* change = ChildComponent<rg::Button>(entry, "ChangeButton")) {
        // Pooled buttons keep their listeners; without this, one press would also run the action
        // of an earlier use.
        change->onClick.RemoveAllListeners();
        change->onClick.AddListener([this, index] { ChangeWeaponSlot(index); });
    }
    rg::Text* changeText = ChildComponent<rg::Text>(NamedChild(entry, "ChangeButton"), "ChangeText");
    auto* inspect = ChildComponent<rg::Button>(entry, "InspectButton");
    auto* description = ChildComponent<rg::Text>(entry, "DescriptionText");
    auto* look = ChildComponent<rg::Image>(entry, "WeaponLook");
    // Cleared before the branch for an empty slot, so that such an entry does not keep a former
    // weapon's inspect action.
    if (inspect) inspect->onClick.RemoveAllListeners();
    if (ws.CanPut()) {
        if (description) description->SetText("Choose a weapon!");
        if (changeText) changeText->SetText("Choose");
        if (inspect) inspect->SetInteractable(false);
        if (look) look->SetSprite(emptyGunPreview);
        return;
    }
    // Relies on the CanPut branch having returned for an open slot without a weapon, because the
    // pointer is used unchecked from here on.
    Weapon* weapon = ws.weapon;
    if (description) description->SetText(weapon->Description());
    if (changeText) changeText->SetText("Change");
    if (inspect) {
        inspect->SetInteractable(true);
        inspect->onClick.AddListener([weapon] {
            if (WindowsManager* windows = WindowsManager::Instance())
                windows->OpenInfo(weapon, WindowType::InventoryInspect);
        });
    }
    if (look) look->SetSprite(weapon->ShopPreview());
}

void InventoryManager::UpdateSlotsIfNeeded() {
    Slot* slot = CurrentSlot();
    if (!slot) return;
    // Entries and slots share their indices, and there can be fewer entries than slots, so both
    // lengths bound the loop. Just the lock is lifted; text and picture stay until the next
    // rebuild.
    for (size_t i = 0; i < entries_.size() && i < slot->weaponSlots.size(); ++i) {
        if (!slot->weaponSlots[i].justBought) continue;
        if (rg::SceneObject* closed = NamedChild(entries_[i], "BuyForRealMoney")) closed->SetActive(false);
        SetInteractable(entries_[i], true);
    }
}

void InventoryManager::ChangeWeaponSlot(int index) {
    Slot* slot = CurrentSlot();
    if (!slot || index < 0 || size_t(index) >= slot->weaponSlots.size()) return;
    const Weapon* inSlot = slot->weaponSlots[size_t(index)].weapon;
    std::vector<IItem*> owned;
    // Leaves out owned weapons without a record and the one already in this slot. Weapons held by
    // other slots stay in the list, and using one moves it here.
    for (const WeaponData& wd : slot->WeaponsOwned)
        if (wd.weapon && wd.weapon != inSlot) owned.push_back(wd.weapon);
    if (WindowsManager* windows = WindowsManager::Instance()) {
        windows->UpdateUIList(owned, weaponInventory);
        windows->Open(Window("Change Weapon", weaponInventory ? &weaponInventory->Object() : nullptr));
    }
    // The "Use" button of the weapon panel reads this through CurrentChanginSlot when it is
    // pressed.
    currentChanginSlot_ = index;
    SaveSlot();
}

// ---------------------------------------------------------------- the slot's weapons

bool InventoryManager::IsPartOfInventory(const Weapon* wep) const {
    const Slot* slot = CurrentSlot();
    if (!slot || !wep) return false;
    for (const WeaponSlot& ws : slot->weaponSlots)
        if (ws.weapon && ws.weapon->ID() == wep->ID()) return true;
    return false;
}

void InventoryManager::RemoveWeaponFromSlot(const Weapon* wep) {
    Slot* slot = CurrentSlot();
    if (!slot || !wep) return;
    // Searches from the back by saved id and empties one slot at most: with ids 4, 7, 4, removing
    // 4 empties index 2. The entries are rebuilt even without a match; saving is left to the
    // caller.
    for (auto it = slot->weaponSlots.rbegin(); it != slot->weaponSlots.rend(); ++it)
        if (it->weaponID == wep->ID()) {
            it->RemoveFromSlot();
            break;
        }
    InitializeInventory();
}

// Fits the ability before recording it, and saves last so that the file gets the new entry. A
// weapon without a save entry or a linked record is left untouched.
bool InventoryManager::SetModificationToWeapon(Modification* mod, Weapon* wep) {
    Database* database = Database::Instance();
    WeaponData* wd = database ? database->GetWeaponData(wep) : nullptr;
    if (!wd || !wd->weapon) return false;
    wd->weapon->SetAbility(mod);
    wd->currentModification.SetModification(mod);
    SaveSlot();
    return true;
}

bool InventoryManager::SetCurrentProjectile(Projectile* proj, Weapon* wep) {
    Database* database = Database::Instance();
    WeaponData* wd = database ? database->GetWeaponData(wep) : nullptr;
    if (!wd || !wep) return false;
    // Selecting the bullet type changes the weapon itself; the save entry is updated separately,
    // and both must be done before the save.
    wep->SetProjectile(proj);
    if (proj) wd->currentProjectile.SetProjectile(*proj);
    SaveSlot();
    return true;
}

void InventoryManager::PutWeaponToAnyOpenSlot(Weapon* wep) {
    Slot* slot = CurrentSlot();
    if (!slot || !wep) return;
    auto& slots = slot->weaponSlots;
    auto open = std::find_if(slots.begin(), slots.end(), [](const WeaponSlot& ws) { return ws.CanPut(); });
    if (open != slots.end()) {
        open->SetToSlot(wep);
    } else {
        // With no free slot, the first one holding the weapon with id 0 gives way. IsEmpty is
        // tested first because the weapon pointer is read next.
        auto holder = std::find_if(slots.begin(), slots.end(), [](const WeaponSlot& ws) {
            return !ws.IsEmpty() && ws.weapon->ID() == 0;
        });
        if (holder != slots.end()) {
            // The position is taken before the removal, which rebuilds the entries while the old
            // weapon is gone; the rebuild at the end then shows the new one.
            const size_t index = size_t(holder - slots.begin());
            RemoveWeaponFromSlot(holder->weapon);
            slots[index].SetToSlot(wep);
        }
    }
    InitializeInventory();
    SaveSlot();
}

} // namespace game
