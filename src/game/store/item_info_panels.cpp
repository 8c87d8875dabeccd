// The shop's and the inventory's item info panels (WindowsManager): one for weapons, one
// for abilities, one for bullet types, each with its picture, description and one action
// button whose text and state follow the item, the balance and the context.
//   weapon panel        IntializeWeaponInfo, RefreshWeapon
//   ability panel       IntializeModificationInfo, RefreshModification, the purchase and upgrade
//   bullet-type panel   IntializeProjectileInfo, RefreshProjectile, its level buttons
//   lists               OpenModificationListCallback, OpenBulletsListCallback
#include "game/bullets/bullet_controller.hpp"
#include "game/bullets/rpg_rocket_controller.hpp"
#include "game/frontend/menu_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/store/inventory_manager.hpp"
#include "game/store/store_manager.hpp"
#include "game/store/ui_lookup.hpp"
#include "game/store/windows_manager.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "runtime/float_decimal.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/scroll_rect.hpp"
#include "runtime/ui/text.hpp"

namespace game {

namespace {

// The pattern "#,#" demands no digit, so zero would come out as empty text and is handled apart.
std::string Grouped(int amount) {
    return amount == 0 ? std::string("0") : rg::FormatNumber(amount, "#,#");
}

// "#,#.##", or "0.##" below 1 (so that 0.5 reads 0.5 and 0 reads 0).
std::string Fraction(float value) {
    return rg::FormatNumber(value, value < 1 ? "0.##" : "#,#.##");
}

// Unlike Fraction, this does not limit the number to two decimals.
std::string Shortest(float value) {
    return rg::FormatNumber(rg::ShortestDecimal(value), "");
}

Slot* CurrentSlot() {
    Database* database = Database::Instance();
    return database ? database->CurrentSlot() : nullptr;
}

// Zero without a save slot, so that anything with a price counts as too expensive instead of
// failing.
int AbilityPoints() {
    const Slot* slot = CurrentSlot();
    return slot ? slot->AbilityPoints : 0;
}

// The same fallback for the balance that weapons are bought with.
int Points() {
    const Slot* slot = CurrentSlot();
    return slot ? slot->Points : 0;
}

// Takes null because panel parts are looked up by child name and a panel may lack one.
void Show(rg::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Half-transparent red, the tint of bullet level buttons that cannot be pressed.
constexpr rg::Color kLocked{1, 0, 0, 0.5f};

} // namespace

// ---------------------------------------------------------------- the action button

void WindowsManager::SetInfo(bool buyButton, const std::string& buyText, bool pointsText) {
    // Acts on the panel that RefreshItemInfo last stored in current_, so it must run after that
    // call. The last argument shows or hides the price but does not change its text. For a bullet
    // type current_ has no such parts, and the call does nothing.
    if (current_.buyButton) current_.buyButton->SetInteractable(buyButton);
    if (current_.buyText) current_.buyText->SetText(buyText);
    if (current_.pointsText) current_.pointsText->Object().SetActive(pointsText);
}

void WindowsManager::RefreshItemInfo(IItem* item) {
    if (!item) return;
    auto* weapon = dynamic_cast<Weapon*>(item);
    auto* ability = dynamic_cast<Modification*>(item);
    auto* bullet = dynamic_cast<Projectile*>(item);
    // The item's dynamic type picks the panel. An item of another type returns before current_ is
    // touched, so the previous panel's parts stay in force.
    rg::SceneObject* panel = weapon ? weaponInfo : ability ? modificationInfo : bullet ? bulletInfo : nullptr;
    if (!panel) return;
    // Starts from empty parts, or a panel without a buy button would go on driving the one of the
    // panel before it.
    current_ = PanelParts{};
    current_.panel = panel;
    if (auto* look = ChildComponent<rg::Image>(panel, "Look")) look->SetSprite(item->ShopPreview());
    rg::Text* description = ChildComponent<rg::Text>(NamedChild(panel, "DescriptionPanel"), "Text");
    if (weapon || ability) {
        rg::SceneObject* buy = NamedChild(panel, "BuyButton");
        Show(buy, true);
        current_.buyButton = buy ? buy->GetComponent<rg::Button>() : nullptr;
        // A refresh strips the buy action. The methods that open a panel therefore refresh first
        // and add their listener afterwards.
        if (current_.buyButton) current_.buyButton->onClick.RemoveAllListeners();
        current_.buyText = ChildComponent<rg::Text>(buy, "BuyText");
        current_.pointsText = ChildComponent<rg::Text>(buy, "PointsText");
        if (description) description->SetText(item->Description());
        if (current_.buyText) current_.buyText->SetText("Buy");
    }
    // These calls read the parts collected above, so they have to come after them.
    if (weapon) RefreshWeapon(weapon);
    if (ability) RefreshModification(ability);
    if (bullet) {
        // Refreshing first matters: it rewrites the bullet type's description for its present
        // level, and that text is shown next.
        RefreshProjectile(bullet);
        if (description) description->SetText(bullet->Description());
    }
}

// ---------------------------------------------------------------- weapons

void WindowsManager::RefreshWeapon(Weapon* wep) {
    if (current_.pointsText) current_.pointsText->SetText(Grouped(wep->Cost()) + " <sprite=2>");
    // An affordable weapon not yet bought matches neither case and keeps the "Buy" text set by
    // RefreshItemInfo. Ownership is tested first, so that an owned weapon is not called too
    // expensive.
    if (wep->IsBought())
        SetInfo(false, "You own it!", false);
    else if (Points() < wep->Cost())
        SetInfo(false, "Not enough <sprite=2>", true);
    // Comes last so that it replaces "You own it!" while a weapon is being inspected.
    if (inspectingWeapon && current_.buyText) current_.buyText->SetText("Inspecting...");
}

void WindowsManager::IntializeWeaponInfo(Weapon* wep, WindowType mode) {
    if (!wep) return;
    RefreshItemInfo(wep);
    // Cleared for each newly opened weapon; the inspect case below sets it again.
    inspectingWeapon = false;
    if (auto* abilities = ChildComponent<rg::Button>(weaponInfo, "ModificationsButton")) {
        abilities->onClick.RemoveAllListeners();
        // While a weapon is being chosen for an inventory slot, both sub-lists are off. Otherwise
        // the abilities button needs at least one ability to list.
        const bool off = mode == WindowType::Inventory || wep->ModificationsCanHave().empty();
        abilities->SetInteractable(!off);
        if (!off)
            abilities->onClick.AddListener(
                [this, mode] { OpenModificationListCallback(openedWeapon_, mode); });
    }
    if (auto* bullets = ChildComponent<rg::Button>(weaponInfo, "BulletsButton")) {
        bullets->onClick.RemoveAllListeners();
        bullets->SetInteractable(mode != WindowType::Inventory);
        if (mode != WindowType::Inventory)
            bullets->onClick.AddListener([this, mode] { OpenBulletsListCallback(openedWeapon_, mode); });
    }
    switch (mode) {
    case WindowType::Store:
        if (wep->IsBought()) {
            SetInfo(false, "You own it!", false);
        } else if (Points() < wep->Cost()) {
            // The price stays visible here, so the player can see what is missing; for an owned
            // weapon it is hidden.
            SetInfo(false, "Not enough <sprite=2>", true);
        } else {
            SetInfo(true, "Buy", true);
            if (current_.buyButton)
                current_.buyButton->onClick.AddListener([this, wep] {
                    StoreManager* store = StoreManager::Instance();
                    // A refused purchase returns before any text or list changes.
                    if (!store || !store->BuyItem(wep, wep->Cost(), PayementMethod::Points)) return;
                    SetInfo(false, "You own it!", false);
                    // The store list is updated as well, since it also shows the weapon whose
                    // ownership has just changed.
                    store->UpdateWeaponStore();
                    RefreshItemInfo(wep);
                });
        }
        break;
    case WindowType::Inventory:
        SetInfo(true, "Use", false);
        if (current_.buyButton)
            current_.buyButton->onClick.AddListener([this, wep] {
                InventoryManager* manager = InventoryManager::Instance();
                // Looked up at the press and not when the panel opens, because the slot being
                // changed is remembered by index.
                WeaponSlot* slot = manager ? manager->CurrentChanginSlot() : nullptr;
                if (!slot) return;
                // Takes the weapon out of its old slot before placing it, so it does not fill two.
                // With A in slot 0 and B in slot 1, choosing B for slot 0 leaves B there and slot
                // 1 empty. The removal does not resize the slot list, so the pointer taken above
                // stays valid.
                if (manager->IsPartOfInventory(wep)) manager->RemoveWeaponFromSlot(wep);
                slot->SetToSlot(wep);
                // The removal may already have rebuilt the entries, but without the new placement,
                // so they are built again.
                manager->InitializeInventory();
                if (Database* database = Database::Instance()) database->SaveAllCurrent();
                GoBack(); // this panel
                GoBack(); // the list of weapons
            });
        break;
    case WindowType::InventoryInspect:
        // The flag outlives this call, so that later refreshes of the panel keep the
        // "Inspecting..." text.
        inspectingWeapon = true;
        SetInfo(false, "Inspecting...", false);
        break;
    }
    Open(Window(wep->Name(), weaponInfo));
}

// ---------------------------------------------------------------- abilities

void WindowsManager::RefreshModification(Modification* mod) {
    if (inspectingWeapon && current_.buyText) current_.buyText->SetText("Inspecting...");
    // Hides a confirmation left open, since its accept button would still act on the ability it
    // was opened for.
    Show(modificationAcceptBuyPannel, false);
    if (current_.pointsText) current_.pointsText->SetText(Grouped(mod->Cost()) + " <sprite=3>");
    rg::SceneObject* upgradeObject = NamedChild(modificationInfo, "UpgradeButton");
    auto* upgrade = upgradeObject ? upgradeObject->GetComponent<rg::Button>() : nullptr;
    // The buy and upgrade buttons take turns: before the purchase the first is shown, after it the
    // second. An affordable ability leaves the buy button's state as it was.
    if (!mod->IsBought()) {
        Show(upgradeObject, false);
        if (current_.buyButton) Show(&current_.buyButton->Object(), true);
        if (AbilityPoints() < mod->Cost()) SetInfo(false, "Not enough <sprite=3>", true);
        return;
    }
    Show(upgradeObject, true);
    if (current_.buyButton) Show(&current_.buyButton->Object(), false);
    auto* price = ChildComponent<rg::Text>(upgradeObject, "PointsText");
    if (upgrade) upgrade->onClick.RemoveAllListeners();
    // Null means there is no further level; the upgrade button is then disabled and its price
    // hidden.
    if (const ModificationValue* next = mod->NextValues()) {
        if (upgrade) {
            // The exact amount is enough: 3 points against a cost of 3 enable the button.
            upgrade->SetInteractable(AbilityPoints() >= next->cost);
            upgrade->onClick.AddListener([this, mod] { UpgradeAbility(mod); });
        }
        if (price) {
            price->Object().SetActive(true);
            price->SetText(Grouped(next->cost) + " <sprite=3>");
        }
    } else {
        if (upgrade) upgrade->SetInteractable(false);
        if (price) price->Object().SetActive(false);
    }
    std::string heading = mod->Name();
    // Levels count from zero, so a current level of 0 reads "Level 1". An ability with a single
    // set of values gets no level in its heading.
    if (mod->Values().size() > 1) heading += " Level " + std::to_string(int(mod->CurrentLevel()) + 1);
    // Renames the window already open, whereas IntializeModificationInfo opens a new one with its
    // own heading.
    UpdateWindowTitle(heading);
}

void WindowsManager::UpgradeAbility(Modification* mod) {
    StoreManager* store = StoreManager::Instance();
    // A refused upgrade leaves the panels and the save entry as they are.
    if (!store || !store->UpgradeModification(mod)) return;
    // The new level goes into the save entry just when this ability is the one fitted to the open
    // weapon.
    const Modification* fitted = openedWeapon_ ? openedWeapon_->CurrentModification() : nullptr;
    if (fitted && fitted->Type() == mod->Type())
        if (InventoryManager* manager = InventoryManager::Instance())
            manager->SetModificationToWeapon(mod, openedWeapon_);
    RefreshItemInfo(mod);
    // Brings the weapon panel up to date as well, but this points current_ at that panel. A null
    // weapon is ignored.
    RefreshItemInfo(openedWeapon_);
    // The ability stays the panel on screen: its title and parts are its own again.
    RefreshItemInfo(mod);
}

void WindowsManager::IntializeModificationInfo(Modification* mod, WindowType mode) {
    if (!mod) return;
    RefreshItemInfo(mod);
    // An inspection ends when an item is opened from the store, unless this very call is an
    // inspection.
    if (mode != WindowType::InventoryInspect && baseWindowType == WindowType::Store) inspectingWeapon = false;
    const Modification* fitted = openedWeapon_ ? openedWeapon_->CurrentModification() : nullptr;
    // The first reason that applies decides the text: a weapon not owned, then another bought
    // ability already fitted, then too few points. The last branch covers both buying and
    // upgrading.
    if (!openedWeapon_ || !openedWeapon_->IsBought()) {
        SetInfo(false, "Locked", true);
    } else if (fitted && fitted->Type() != mod->Type() && fitted->IsBought()) {
        SetInfo(false, "Locked", false); // a weapon holds one ability
    } else if (AbilityPoints() < mod->Cost()) {
        SetInfo(false, "Not enough <sprite=3>", true);
    } else {
        // An ability at level None has not been bought. For any other level the refresh sets the
        // upgrade button and hides the buy button.
        if (mod->CurrentLevel() == ModificationLevel::None)
            SetInfo(true, "Buy", true);
        else
            RefreshItemInfo(mod);
        // Added after the refresh above, which would have removed it. The press opens a
        // confirmation and does not buy yet.
        if (current_.buyButton)
            current_.buyButton->onClick.AddListener([this, mod] { OpenModifactionAcceptBuyPannel(mod); });
    }
    std::string heading = mod->Name();
    // An ability not yet bought has no level to put in the heading.
    if (mod->CurrentLevel() != ModificationLevel::None && mod->Values().size() > 1)
        heading += " Level " + std::to_string(int(mod->CurrentLevel()) + 1);
    Open(Window(heading, modificationInfo));
}

void WindowsManager::OpenModifactionAcceptBuyPannel(Modification* mod) {
    Show(modificationAcceptBuyPannel, true);
    auto* accept = ChildComponent<rg::Button>(modificationAcceptBuyPannel, "AcceptButton");
    if (!accept) return;
    // The accept button is shared by all abilities; without this, one press would also try to buy
    // those confirmed earlier.
    accept->onClick.RemoveAllListeners();
    accept->onClick.AddListener([this, mod] {
        StoreManager* store = StoreManager::Instance();
        // On failure the confirmation stays open and nothing is fitted.
        if (!store || !store->BuyItem(mod, mod->Cost(), PayementMethod::AbilityPoints)) return;
        store->UpdateModificationStore(openedWeapon_);
        // A bought ability is fitted to the open weapon at once, which also writes it to the save.
        if (InventoryManager* manager = InventoryManager::Instance())
            manager->SetModificationToWeapon(mod, openedWeapon_);
        RefreshItemInfo(mod);
        Show(modificationAcceptBuyPannel, false);
    });
}

// ---------------------------------------------------------------- bullet types

std::string WindowsManager::ProjectileDescription(const Projectile& proj) const {
    const rg::Color violet = INFO_COLOR_TEXT();
    auto coloured = [&](const std::string& v) { return MenuManager::ColoredText(v, violet); };
    // The figures are those of the bullet type's present level, so the text must be built again
    // after a level change.
    const ProjectileStats stats = proj.CurrentStats();
    std::string text = BulletController::Discription(proj.Type()) + "\n";
    text += "Cost per shot: " + coloured(std::to_string(stats.cost)) + " <sprite=0>\n";
    // The open weapon, not the bullet, decides between healing and damage. Without an open weapon
    // the cast gives null and the damage line is used.
    if (auto* healer = dynamic_cast<const Healer*>(openedWeapon_))
        text += "Heal per Second: " + coloured(Shortest(healer->CurrentHealPerSecond())) + "\n";
    else
        text += "Damage: " + coloured(Fraction(stats.damage)) + "\n";
    // The radius line appears just for bullets with a rocket controller; a null bullet fails the
    // cast in the same way as another kind.
    if (auto* rocket = dynamic_cast<const RpgRocketController*>(proj.Bullet()))
        text += "Explosion Radius: " + coloured(Shortest(rocket->Radius())) + "\n";
    // A value of 1 gets no line; a value of 3 adds "Piercing through: 3".
    if (stats.shootThrough > 1)
        text += "Piercing through: " + coloured(std::to_string(stats.shootThrough)) + "\n";
    if (proj.Type() == BulletEffect::Freeze || proj.Type() == BulletEffect::FreezePierce)
        text += "Freeze Duration: " + coloured(Fraction(stats.freezeTime));
    return text;
}

void WindowsManager::RefreshProjectile(Projectile* proj) {
    rg::SceneObject* levels = NamedChild(bulletInfo, "BulletLevel");
    const Slot* slot = CurrentSlot();
    // Without a save slot, the first level is the highest one reached.
    const ProjectileLevel reached = slot ? slot->LastProjectileLevel : ProjectileLevel::One;
    static const char* kButtons[4] = {"LevelButton1", "LevelButton2", "LevelButton3", "LevelButton4"};
    // The index is the zero-based level, so "LevelButton1" stands for level 0.
    for (int i = 3; i >= 0; --i) {
        auto* button = ChildComponent<rg::Button>(levels, kButtons[i]);
        if (!button) continue;
        const auto level = ProjectileLevel(i);
        auto* image = button->Object().GetComponent<rg::Image>();
        // The same four buttons serve all bullet types, so colour and state are reset before this
        // type's own are applied.
        if (image) image->SetColor(rg::Color::White());
        button->SetInteractable(true);
        // A level needs an owned weapon, the slot's reached level and its own stats entry. With
        // three stats entries and level 3 reached, i = 3 is locked because 3 < 4, while i = 2 is
        // open.
        const bool locked = !openedWeapon_ || !openedWeapon_->IsBought() || int(reached) < int(level) ||
                            int(proj->stats.size()) < i + 1;
        if (locked) {
            button->SetInteractable(false);
            if (image) image->SetColor(kLocked);
        } else if (level == proj->Level()) {
            if (image) image->SetColor(rg::Color::Green());
        }
        // Replaces the listener left by the bullet type displayed before. Locked buttons get one
        // too, but they are not interactable.
        SetProjectileLevelButton(button, proj, level, rg::Color::Green());
    }
    // Stores the text in the bullet type, from where RefreshItemInfo puts it on the panel.
    proj->SetDescript(ProjectileDescription(*proj));
}

void WindowsManager::SetProjectileLevelButton(rg::Button* button, Projectile* proj, ProjectileLevel level,
                                              rg::Color colour) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, button, proj, level, colour] {
        button->SetInteractable(false);
        proj->SetLevel(level);
        // The weapon takes values from its selected bullet type, so they are set again after the
        // level changes and before the panels are refreshed.
        if (openedWeapon_) openedWeapon_->SetToDefaultValues();
        if (auto* image = button->Object().GetComponent<rg::Image>()) image->SetColor(colour);
        // The save records the level of the bullet type the weapon uses; another type's
        // level lives until the catalogue is next aligned with the slot.
        Database* database = Database::Instance();
        if (WeaponData* wd = database ? database->GetWeaponData(openedWeapon_) : nullptr)
            if (openedWeapon_->CurrentProjectile() == proj) {
                wd->currentProjectile.SetProjectile(*proj);
                database->SaveAllCurrent();
            }
        // Recolours all four buttons, which takes the green off the level chosen before.
        RefreshItemInfo(proj);
        // This leaves current_ on the weapon panel. Unlike after an ability upgrade, no second
        // refresh is needed, since the bullet panel stores no action parts there.
        RefreshItemInfo(openedWeapon_);
    });
}

void WindowsManager::IntializeProjectileInfo(Projectile* proj, WindowType mode) {
    if (!proj) return;
    RefreshItemInfo(proj);
    if (mode != WindowType::InventoryInspect && baseWindowType == WindowType::Store) inspectingWeapon = false;
    rg::SceneObject* useObject = NamedChild(bulletInfo, "UseButton");
    auto* use = useObject ? useObject->GetComponent<rg::Button>() : nullptr;
    auto* useText = ChildComponent<rg::Text>(useObject, "UseText");
    if (use) {
        // RefreshItemInfo does not touch the "Use" button, so its old listeners are removed here.
        use->onClick.RemoveAllListeners();
        const Projectile* inUse = openedWeapon_ ? openedWeapon_->CurrentProjectile() : nullptr;
        // Captures the two pointers by value, because the click listener keeps a copy that runs
        // after this method has returned.
        auto setUse = [use, useText](bool on, const char* text) {
            use->SetInteractable(on);
            if (useText) useText->SetText(text);
        };
        if (!openedWeapon_ || !openedWeapon_->IsBought()) {
            // Bullet types are selected and not bought, so owning the weapon is the one condition
            // and no balance is checked.
            setUse(false, "Locked");
        } else if (inUse && inUse->TemplateID == proj->TemplateID && inUse->Type() == proj->Type()) {
            setUse(false, "In Use");
        } else {
            setUse(true, "Use");
            use->onClick.AddListener([this, proj, setUse] {
                if (InventoryManager* manager = InventoryManager::Instance())
                    manager->SetCurrentProjectile(proj, openedWeapon_);
                RefreshItemInfo(proj);
                RefreshItemInfo(openedWeapon_);
                // Set explicitly because the refreshes above leave this button alone.
                setUse(false, "In Use");
            });
        }
    }
    Open(Window(proj->Name(), bulletInfo));
}

// ---------------------------------------------------------------- lists of a weapon

void WindowsManager::OpenModificationListCallback(Weapon* wep, WindowType mode) {
    if (!wep) return;
    rg::ScrollRect* list = nullptr;
    std::vector<IItem*> items;
    if (mode == WindowType::Store) {
        StoreManager* store = StoreManager::Instance();
        list = store ? store->modificationStore : nullptr;
        // The list holds the addresses of the weapon's own abilities, so whatever is done to an
        // entry acts on the weapon itself.
        for (Modification& mod : wep->ModificationsCanHave())
            items.push_back(&mod);
    } else if (mode == WindowType::Inventory || mode == WindowType::InventoryInspect) {
        InventoryManager* manager = InventoryManager::Instance();
        list = manager ? manager->modificationInventory : nullptr;
        Database* database = Database::Instance();
        // Goes through the save entry, so a weapon that the slot does not own gives an empty list.
        // The store branch lists abilities for weapons not yet bought too.
        const WeaponData* wd = database ? database->GetWeaponData(wep) : nullptr;
        if (wd && wd->weapon)
            for (Modification& mod : wd->weapon->ModificationsCanHave())
                items.push_back(&mod);
    } else {
        // Other modes have no list, so no window is opened.
        return;
    }
    // The list is filled before its window opens, so the former weapon's entries do not appear in
    // it.
    UpdateUIList(items, list);
    Open(Window("Abilities", list ? &list->Object() : nullptr));
}

void WindowsManager::OpenBulletsListCallback(Weapon* wep, WindowType mode) {
    if (!wep) return;
    rg::ScrollRect* list = nullptr;
    if (mode == WindowType::Store) {
        StoreManager* store = StoreManager::Instance();
        list = store ? store->bulletsStore : nullptr;
    } else if (mode == WindowType::Inventory || mode == WindowType::InventoryInspect) {
        InventoryManager* manager = InventoryManager::Instance();
        list = manager ? manager->bulletsInventory : nullptr;
    } else {
        return;
    }
    std::vector<IItem*> items;
    // Both modes take the bullet types straight from the weapon; they differ just in the scroll
    // view that is filled.
    for (Projectile& p : wep->ProjectilesStore())
        items.push_back(&p);
    UpdateUIList(items, list);
    Open(Window("Ammunition", list ? &list->Object() : nullptr));
}

} // namespace game
