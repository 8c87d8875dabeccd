/*
 * Runs the menu's shop and inventory screens as a stack of windows with the top one shown. Opening
 * a window hides the one below, and the back button removes the top and shows the one below again.
 * UpdateUIList turns items into pooled entries whose buttons call OpenInfo, which picks the panel
 * for the item's kind and remembers a weapon for the abilities looked at next. Entries show the
 * balances at the time of filling, so a list must be filled again to reflect a purchase. A timed
 * routine blinks the shop or inventory button until its window is opened.
 */
#include "game/store/windows_manager.hpp"

#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/store/inventory_manager.hpp"
#include "game/store/ui_lookup.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/input.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/grid_layout.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/scroll_rect.hpp"
#include "runtime/ui/text.hpp"

namespace game {

RG_REGISTER_TYPE(WindowsManager, "WindowsManager") {
    type.Field("itemsParent", &WindowsManager::itemsParent)
        .Field("slotMenuButtons", &WindowsManager::slotMenuButtons)
        .Field("inventory", &WindowsManager::inventory)
        .Field("weaponStore", &WindowsManager::weaponStore)
        .Field("shopBg", &WindowsManager::shopBg)
        .Field("inventoryBg", &WindowsManager::inventoryBg)
        .Field("itemTemplate", &WindowsManager::itemTemplate)
        .Field("title", &WindowsManager::title)
        .Field("currencyText", &WindowsManager::currencyText)
        .Field("backButton", &WindowsManager::backButton)
        .Field("weaponInfo", &WindowsManager::weaponInfo)
        .Field("modificationInfo", &WindowsManager::modificationInfo)
        .Field("bulletInfo", &WindowsManager::bulletInfo)
        .Field("modificationAcceptBuyPannel", &WindowsManager::modificationAcceptBuyPannel)
        .Field("shopButton", &WindowsManager::shopButton)
        .Field("inventoryButton", &WindowsManager::inventoryButton)
        .Field("inspectItemButton", &WindowsManager::inspectItemButton)
        .Field("exploreItemButton", &WindowsManager::exploreItemButton)
        .Field("disabledItemButton", &WindowsManager::disabledItemButton)
        .State("baseWindowType", &WindowsManager::baseWindowType)
        .State("inspectingWeapon", &WindowsManager::inspectingWeapon);
}

namespace {
// A balance as the shop shows it: grouped, "0" for none.
std::string Balance(int amount) {
    return amount == 0 ? std::string("0") : rg::FormatNumber(amount, "#,#");
}

void Show(rg::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

const Slot* CurrentSlot() {
    Database* database = Database::Instance();
    return database ? database->CurrentSlot() : nullptr;
}

// An entry's button look and whether it takes presses.
void SetButton(rg::SceneObject* entry, const rg::Sprite* sprite) {
    // Changes the picture alone; an entry with the disabled picture still takes presses, because
    // UpdateUIList keeps its button interactable.
    rg::SceneObject* explore = NamedChild(entry, "ExploreButton");
    if (!explore) return;
    if (auto* image = explore->GetComponent<rg::Image>()) image->SetSprite(sprite);
}
} // namespace

void Window::OpenWindow() const {
    if (window) window->SetActive(true);
}

void Window::CloseWindow() const {
    if (window) window->SetActive(false);
}

void WindowsManager::OnCreate() {
    GetRuntime().GetInstances().Set(this);
    // Puts both buttons back to white before a blink may start. The shop flag outlives the menu
    // scene, so it is cleared once used; otherwise each later menu start would blink again.
    StopBlink(Blink::Both);
    if (OPEN_SHOP()) {
        StartBlink(Blink::S);
        OPEN_SHOP() = false;
    }
    INFO_COLOR_TEXT() = rg::Color(0.4f, 0, 1, 1);
}

// ---------------------------------------------------------------- windows

// Desktop shortcut of the developers: Delete wipes the settings store (never while a
// text field takes typing, where Delete edits the text).
void WindowsManager::Update() {
    rg::Input& input = GetRuntime().GetInput();
    if (input.GetKeyDown(rg::Key::Delete) && !input.TextInputActive()) {
        GameSettings(GetRuntime().GetSettings()).DeleteAll();
        GetRuntime().Log().Warning("Delete: every key of the settings store was deleted.");
    }
}

void WindowsManager::Open(Window window) {
    UpdateCurrency();
    UpdateWindowTitle(window.title);
    // The window below is hidden but stays on the stack, so GoBack can show it again. The title is
    // set before this because the move that follows gives the window's string away.
    if (!windows_.empty()) windows_.back().CloseWindow();
    windows_.push_back(std::move(window));
    windows_.back().OpenWindow();
    Back();
}

void WindowsManager::Back() {
    if (!backButton) return;
    // Open runs this for each window; without the removal, listeners would pile up and one press
    // would go back several windows.
    backButton->onClick.RemoveAllListeners();
    backButton->onClick.AddListener([this] { GoBack(); });
}

void WindowsManager::GoBack() {
    if (windows_.empty()) return;
    const Window current = windows_.back();
    // These titles mark the two base windows and must match those given in OpenStoreButton and
    // OpenInventoryButton. With a different text, the backgrounds and the title bar would stay on
    // screen after leaving.
    if (current.title == "Weapon Store" || current.title == "Inventory") {
        Show(itemsParent, false);
        Show(inventoryBg, false);
        Show(shopBg, false);
        Show(slotMenuButtons, true);
    }
    current.CloseWindow();
    windows_.pop_back();
    if (windows_.empty()) return;
    windows_.back().OpenWindow();
    UpdateWindowTitle(windows_.back().title);
    UpdateCurrency();
}

void WindowsManager::OpenStoreButton() {
    Show(shopBg, true);
    Open(Window("Weapon Store", weaponStore));
    Show(itemsParent, true);
    Show(slotMenuButtons, false);
    // Entries read this when pressed, not when the list was built, so it decides how items open
    // from now on.
    baseWindowType = WindowType::Store;
    StopBlink(Blink::S);
}

void WindowsManager::OpenInventoryButton() {
    Open(Window("Inventory", inventory));
    Show(inventoryBg, true);
    Show(itemsParent, true);
    Show(slotMenuButtons, false);
    if (InventoryManager* manager = InventoryManager::Instance()) manager->UpdateSlotsIfNeeded();
    baseWindowType = WindowType::Inventory;
    StopBlink(Blink::I);
}

void WindowsManager::UpdateWindowTitle(const std::string& text) {
    if (title) title->SetText(text);
}

void WindowsManager::UpdateCurrency() {
    Database* database = Database::Instance();
    const Slot* slot = database ? database->CurrentSlot() : nullptr;
    if (!currencyText || !slot) return;
    currencyText->SetText(Balance(slot->Points) + " <sprite=2> " + Balance(slot->AbilityPoints) +
                          " <sprite=3>");
}

// ---------------------------------------------------------------- lists

void WindowsManager::UpdateUIList(const std::vector<IItem*>& items, rg::ScrollRect* scroll) {
    if (!scroll || !scroll->content) return;
    rg::SceneObject& content = scroll->content->Object();
    rg::SceneObject* grid = content.GetTransform().Children().empty()
                                ? nullptr
                                : &content.GetTransform().Children().front()->Object();
    if (!grid) {
        GetRuntime().Log().Error(content.Name() + ": a list's content needs a grid as its first child.");
        return;
    }
    rg::Pool& pool = GetRuntime().GetPool();
    // Collected first, so that despawning cannot disturb the child list while it is walked.
    // Inactive children are not entries on show and are left alone.
    std::vector<rg::SceneObject*> old;
    for (rg::Transform* child : grid->GetTransform().Children())
        if (child->Object().ActiveSelf()) old.push_back(&child->Object());
    for (rg::SceneObject* entry : old)
        pool.Despawn(entry);
    if (!itemTemplate) return;

    const Slot* slot = CurrentSlot();
    const int points = slot ? slot->Points : 0;
    const int abilityPoints = slot ? slot->AbilityPoints : 0;
    for (IItem* item : items) {
        if (!item) continue;
        auto* ability = dynamic_cast<Modification*>(item);
        // An ability of no type ends the list: it and what follows are not sold.
        if (ability && ability->Type() == ModificationType::None) return;
        rg::SceneObject* entry = pool.Spawn(*itemTemplate, {0, 0, 0}, {1, 0, 0, 0}, &grid->GetTransform());
        // A pooled entry can come back with an old place and scale; moving it last keeps the
        // entries in the order of the items.
        entry->GetTransform().SetAsLastSibling();
        entry->GetTransform().SetLocalScale({1, 1, 1});
        if (auto* image = ChildComponent<rg::Image>(entry, "ItemShopImage"))
            image->SetSprite(item->ShopPreview());
        if (auto* name = ChildComponent<rg::Text>(entry, "ItemShopName")) name->SetText(item->Name());
        rg::SceneObject* explore = NamedChild(entry, "ExploreButton");
        auto* price = ChildComponent<rg::Text>(explore, "PointsText");
        auto* label = ChildComponent<rg::Text>(explore, "ExploreText");
        auto* button = explore ? explore->GetComponent<rg::Button>() : nullptr;
        // An entry last used for a bought item has its price hidden, so the price is switched on
        // again first.
        if (price) price->Object().SetActive(true);
        // Every entry opens its item; the panel tells what can be done with it.
        if (button) button->SetInteractable(true);

        if (item->IsBought() || dynamic_cast<Projectile*>(item)) {
            if (label) label->SetText("Inspect");
            if (price) price->Object().SetActive(false);
            SetButton(entry, inspectItemButton);
        } else {
            if (label) label->SetText("Explore");
            if (auto* weapon = dynamic_cast<Weapon*>(item)) {
                if (price) price->SetText(Balance(weapon->Cost()) + " <sprite=2>");
                // A price equal to the balance is affordable: with 1500 points, a weapon for 1500
                // gets the explore picture and one for 1501 the disabled one.
                SetButton(entry, points >= weapon->Cost() ? exploreItemButton : disabledItemButton);
            } else if (ability) {
                if (price) price->SetText(Balance(ability->Cost()) + " <sprite=3>");
                // Abilities are on offer for a weapon already owned. If one is fitted, prices are
                // hidden and abilities of other types look disabled. Each SetButton replaces the
                // picture before it, so the test of the ability points comes last and wins: with 2
                // points, an ability costing 3 ends up disabled.
                if (openedWeapon_ && openedWeapon_->IsBought()) {
                    SetButton(entry, exploreItemButton);
                    const Modification* fitted = openedWeapon_->CurrentModification();
                    if (fitted && fitted->Type() != ModificationType::None) {
                        if (price) price->Object().SetActive(false);
                        if (fitted->Type() != ability->Type()) SetButton(entry, disabledItemButton);
                    }
                    if (abilityPoints < ability->Cost()) SetButton(entry, disabledItemButton);
                } else {
                    SetButton(entry, disabledItemButton);
                }
            }
        }
        if (button) {
            // Removes the listener from the entry's last use, which would open that earlier item
            // too. The new one keeps a bare pointer, so the item must outlive the entry's use.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, item] { OpenInfo(item, baseWindowType); });
        }
    }
    if (auto* layout = grid->GetComponent<rg::GridLayout>()) {
        // Counts one row per item, each with its spacing: cells 100 high with a spacing of 10 and
        // 5 items give 550.
        const float height = (layout->CellSize().y + layout->Spacing().y) * float(items.size());
        scroll->content->SetHeight(height);
    }
    scroll->ScrollToTop();
}

void WindowsManager::OpenInfo(IItem* item, WindowType mode) {
    if (!item) return;
    if (auto* weapon = dynamic_cast<Weapon*>(item)) {
        // Set before the panel is built, and left alone for abilities and bullet types, which
        // belong to the weapon opened before them. StoreManager::BuyItem reads it to find the
        // weapon a bought ability goes to.
        openedWeapon_ = weapon;
        IntializeWeaponInfo(weapon, mode);
    } else if (auto* ability = dynamic_cast<Modification*>(item)) {
        IntializeModificationInfo(ability, mode);
    } else if (auto* bullet = dynamic_cast<Projectile*>(item)) {
        IntializeProjectileInfo(bullet, mode);
    }
}

// ---------------------------------------------------------------- blinking

void WindowsManager::StartBlink(Blink which) {
    // Stops a running blink first, or two routines would colour one button and the older handle
    // would be lost. For Both, one routine serves the two buttons and both fields hold its handle.
    StopBlink(which);
    rg::RoutineHandle handle = StartRoutine(Blinking(which));
    if (which == Blink::S || which == Blink::Both) blinkShop_ = handle;
    if (which == Blink::I || which == Blink::Both) blinkInventory_ = handle;
}

void WindowsManager::StopBlink(Blink which) {
    if (which == Blink::S || which == Blink::Both) {
        StopRoutine(blinkShop_);
        blinkShop_ = {};
        // The routine may have been stopped in its yellow half, so the button is set to white
        // here.
        Colour(Blink::S, rg::Color::White());
    }
    if (which == Blink::I || which == Blink::Both) {
        StopRoutine(blinkInventory_);
        blinkInventory_ = {};
        Colour(Blink::I, rg::Color::White());
    }
}

void WindowsManager::Colour(Blink which, rg::Color colour) {
    if ((which == Blink::S || which == Blink::Both) && shopButton) shopButton->SetColor(colour);
    if ((which == Blink::I || which == Blink::Both) && inventoryButton) inventoryButton->SetColor(colour);
}

rg::Routine WindowsManager::Blinking(Blink which) {
    // Runs until StopBlink stops it. Each colour lasts kBlinkPeriod, so at 0.5 a full cycle takes
    // 1 second.
    for (;;) {
        Colour(which, rg::Color::Yellow());
        co_await rg::WaitSeconds(kBlinkPeriod);
        Colour(which, rg::Color::White());
        co_await rg::WaitSeconds(kBlinkPeriod);
    }
}

} // namespace game
