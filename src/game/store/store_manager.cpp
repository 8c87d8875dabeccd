/*
 * Builds the list of weapons for sale, matches it to the current save slot and carries out
 * purchases. OnCreate has to fill allWeapons before InitializeITEMS can grant the default gun and
 * align the catalogue. The default gun and ability upgrades both go through BuyItem, which checks
 * ownership, takes the payment and then sets up what was bought. A weapon counts as owned when the
 * slot has a record of it, an ability when its own bought flag is set. WindowsManager draws the
 * finished lists.
 */
#include "game/store/store_manager.hpp"

#include <algorithm>

#include "game/frontend/alert_manager.hpp"
#include "game/frontend/menu_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/store/catalogue.hpp"
#include "game/store/inventory_manager.hpp"
#include "game/store/windows_manager.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/scroll_rect.hpp"

namespace game {

RG_REGISTER_TYPE(StoreManager, "StoreManager") {
    type.Field("weaponStore", &StoreManager::weaponStore)
        .Field("modificationStore", &StoreManager::modificationStore)
        .Field("bulletsStore", &StoreManager::bulletsStore);
}

namespace {
Slot* CurrentSlot() {
    Database* database = Database::Instance();
    return database ? database->CurrentSlot() : nullptr;
}

void SaveSlot() {
    if (Database* database = Database::Instance()) database->SaveAllCurrent();
}

bool OwnsWeapon(const Slot& slot, int id) {
    return std::any_of(slot.WeaponsOwned.begin(), slot.WeaponsOwned.end(),
                       [id](const WeaponData& wd) { return wd.idWeapon == id; });
}
} // namespace

void StoreManager::OnCreate() {
    GetRuntime().GetInstances().Set(this);
    allWeapons.clear();
    // A record whose LoadWeaponToStore() is true is left out; those for which it is false are
    // sold.
    for (Weapon* w : GetRuntime().GetAssets().LoadAllRecords<Weapon>("Weapons"))
        if (!w->LoadWeaponToStore()) allWeapons.push_back(w);
    AllBullets();
}

// ---------------------------------------------------------------- the catalogue and the slot

void StoreManager::InitializeITEMS() {
    // The gun comes first so that a new slot already owns it when the catalogue is aligned. The
    // list is refreshed last because its order depends on the bought flags.
    GetDefaultGun();
    if (Slot* slot = CurrentSlot()) AlignWeaponsWithSlot(*slot, allWeapons, AllBullets());
    UpdateWeaponStore();
}

void StoreManager::GetDefaultGun() {
    Slot* slot = CurrentSlot();
    if (!slot || OwnsWeapon(*slot, 0)) return;
    auto it =
        std::find_if(allWeapons.begin(), allWeapons.end(), [](const Weapon* w) { return w->ID() == 0; });
    if (it == allWeapons.end()) return;
    BuyItem(*it, 0, PayementMethod::Points);
}

void StoreManager::ResetWeapon(Weapon* wep) {
    if (!wep) return;
    wep->SetIsBought(false);
    wep->SetProjectile(nullptr);
    wep->SetAbility(nullptr);
    wep->SetToDefaultValues();
    for (Modification& mod : wep->ModificationsCanHave()) {
        mod.SetIsBought(false);
        mod.SetCurrentLevel(ModificationLevel::None);
    }
}

void StoreManager::ResetProjectile(Projectile* proj) {
    if (proj) proj->SetLevel(ProjectileLevel::One);
}

// ---------------------------------------------------------------- lists

std::vector<IItem*> StoreManager::SortStoreList(std::vector<IItem*> list) {
    // Names matter between items with equal bought flags, and costs between equal names: a bought
    // "Sniper" comes before an unbought "Axe", and two unbought "Axe" items costing 300 and 200
    // end up as 200, 300.
    std::stable_sort(list.begin(), list.end(), [](const IItem* a, const IItem* b) {
        if (a->IsBought() != b->IsBought()) return a->IsBought();
        const std::string an = a->Name(), bn = b->Name();
        if (an != bn) return an < bn;
        return a->Cost() < b->Cost();
    });
    return list;
}

void StoreManager::UpdateWeaponStore() {
    WindowsManager* windows = WindowsManager::Instance();
    if (!windows) return;
    windows->UpdateUIList(SortStoreList({allWeapons.begin(), allWeapons.end()}), weaponStore);
}

void StoreManager::UpdateModificationStore(Weapon* wep) {
    WindowsManager* windows = WindowsManager::Instance();
    if (!windows || !wep) return;
    // The weapon's own order is kept, because UpdateUIList stops at the first ability of type None
    // and sorting could move that one forward. The entries point into the weapon's container,
    // which must stay in place while the list is shown.
    std::vector<IItem*> items;
    for (Modification& mod : wep->ModificationsCanHave())
        items.push_back(&mod);
    windows->UpdateUIList(items, modificationStore);
}

// ---------------------------------------------------------------- purchases

bool StoreManager::Pay(Slot& slot, int cost, PayementMethod pm) {
    // Points at the balance to charge, so one check and one subtraction serve three currencies.
    // With 500 points, a cost of 200 leaves 300, a cost of 500 leaves 0, and a cost of 600 returns
    // false with 500 untouched.
    int* balance = nullptr;
    switch (pm) {
    case PayementMethod::Points:
        balance = &slot.Points;
        break;
    case PayementMethod::AbilityPoints:
        balance = &slot.AbilityPoints;
        break;
    case PayementMethod::Gold:
        balance = &slot.Gold;
        break;
    case PayementMethod::Dollar:
        break;
    }
    // Dollars (and any other method) have no balance in the slot: nothing is taken.
    if (!balance) return true;
    if (*balance < cost) return false;
    *balance -= cost;
    // Gold also shows in the menu's level list.
    if (pm == PayementMethod::Gold)
        if (MenuManager* menu = MenuManager::Instance()) menu->UpdateCurrencyInLevelSelect();
    return true;
}

bool StoreManager::BuyItem(IItem* item, int cost, PayementMethod pm) {
    Slot* slot = CurrentSlot();
    if (!item || !slot) return false;
    auto* weapon = dynamic_cast<Weapon*>(item);
    auto* ability = dynamic_cast<Modification*>(item);
    // Owned already: buying again would charge twice and own the weapon twice.
    if ((weapon && OwnsWeapon(*slot, weapon->ID())) || (ability && ability->IsBought())) return false;
    // The last of the tests, since it takes the money: a refusal before this point leaves the slot
    // unchanged.
    if (!Pay(*slot, cost, pm)) return false;
    item->SetIsBought(true);

    if (weapon) {
        SetUpBoughtWeapon(*slot, weapon);
    } else if (ability) {
        ability->SetCurrentLevel(ModificationLevel::I);
        WindowsManager* windows = WindowsManager::Instance();
        Database* database = Database::Instance();
        // The ability goes to the weapon opened last in the shop, so that weapon's panel has to be
        // opened before the purchase.
        WeaponData* wd = windows && database ? database->GetWeaponData(windows->OpenedWeapon()) : nullptr;
        if (wd && wd->weapon) {
            wd->weapon->SetAbility(ability);
            UpdateModificationStore(wd->weapon);
        }
    }
    if (WindowsManager* windows = WindowsManager::Instance()) windows->UpdateCurrency();
    SaveSlot();
    return true;
}

void StoreManager::SetUpBoughtWeapon(Slot& slot, Weapon* weapon) {
    // The record joins the slot before the inventory and the look-up by weapon further down need
    // it. push_back stores a copy, so later changes must go through GetWeaponData, not wd.
    WeaponData wd(weapon);
    wd.currentModification = ModificationSave();
    slot.WeaponsOwned.push_back(wd);
    weapon->SetToDefaultValues();
    InventoryManager* inventory = InventoryManager::Instance();
    if (inventory)
        inventory->PutWeaponToAnyOpenSlot(weapon);
    else
        GetRuntime().Log().Error("StoreManager: no InventoryManager in the scene; the bought weapon " +
                                 weapon->theName + " is in no inventory slot.");
    UpdateWeaponStore();
    for (Projectile& p : weapon->ProjectilesStore()) {
        p.SetIsBought(true);
        p.SetLevel(slot.LastProjectileLevel);
        p.TemplateID = BulletId(p.projectile);
    }
    if (!weapon->ProjectilesStore().empty()) {
        // The first bullet type becomes the selected one. Without an inventory, the weapon and its
        // slot record are set directly; the database exists here because BuyItem took the slot
        // from it.
        Projectile* first = &weapon->ProjectilesStore().front();
        if (inventory) {
            inventory->SetCurrentProjectile(first, weapon);
        } else if (WeaponData* owned = Database::Instance()->GetWeaponData(weapon)) {
            weapon->SetProjectile(first);
            owned->currentProjectile.SetProjectile(*first);
        }
    }
    // A new weapon starts without an ability. The values built earlier, before a bullet type was
    // selected, are replaced by the rebuild that follows.
    weapon->SetAbility(nullptr);
    // The first bullet type's piercing and damage at the slot's bullet level.
    weapon->SetToDefaultValues();
    // The count includes the weapon just added, so the reminder starts with the fourth one owned.
    if (slot.WeaponsOwned.size() > 3) {
        Alert("Don't forget to put the weapon in your inventory.");
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BlinkInvnetory();
    }
}

bool StoreManager::UpgradeModification(Modification* mod) {
    if (!mod) return false;
    ModificationValue* next = mod->NextValues();
    if (!next) return false;
    if (!BuyItem(next, next->cost, PayementMethod::AbilityPoints)) return false;
    // Raised after the payment, so a refusal leaves the level as it was. Adding 1 relies on the
    // levels being numbered in sequence.
    mod->SetCurrentLevel(ModificationLevel(int(mod->CurrentLevel()) + 1));
    return true;
}

void StoreManager::Alert(const std::string& text) {
    ShowAlert(GetRuntime(), text);
}

// ---------------------------------------------------------------- look-ups

const std::vector<const rg::Template*>& StoreManager::AllBullets() {
    static const std::vector<const rg::Template*> none;
    rg::Runtime* runtime = rg::Runtime::Current();
    return runtime ? BulletTemplates(*runtime) : none;
}

const rg::Template* StoreManager::GetBullet(const std::string& id) {
    for (const rg::Template* t : AllBullets())
        if (BulletId(t) == id) return t;
    if (rg::Runtime* runtime = rg::Runtime::Current())
        runtime->Log().Error("No bullet template in \"Bullets\" has the id '" + id + "'.");
    return nullptr;
}

Modification* StoreManager::GetModificationByType(Weapon* wep, ModificationType type) {
    if (type == ModificationType::None || !wep) return nullptr;
    for (Modification& mod : wep->ModificationsCanHave())
        if (mod.Type() == type) return &mod;
    return nullptr;
}

Projectile* StoreManager::GetProjectileById(Weapon* wep, const std::string& id) {
    // An empty id finds nothing, even if a bullet type's TemplateID has not been filled in yet.
    if (!wep || id.empty()) return nullptr;
    for (Projectile& p : wep->ProjectilesStore())
        if (p.TemplateID == id) return &p;
    return nullptr;
}

std::string StoreManager::GetSignFromPayMethod(PayementMethod pm) {
    // The switch is on int because 2 has a sign but no enumerator. Icon numbers do not follow the
    // enum values: Points is 0 but shows sprite 2, Gold is 1 but shows sprite 0.
    switch (int(pm)) {
    case int(PayementMethod::Points):
        return "<sprite=2>";
    case int(PayementMethod::Gold):
        return "<sprite=0>";
    case 2:
        return "<sprite=1>";
    case int(PayementMethod::AbilityPoints):
        return "<sprite=3>";
    case int(PayementMethod::Dollar):
        return "$";
    default:
        return "";
    }
}

} // namespace game
