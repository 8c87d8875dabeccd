#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/color.hpp"
#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class Button;
class Image;
class ScrollRect;
class SceneObject;
class Sprite;
class Template;
class Text;
} // namespace rg

namespace game {

class IItem;
class Modification;
class Projectile;
class Weapon;
enum class ProjectileLevel : int32_t;

// The context an item is shown in.
enum class WindowType : int32_t { Store = 0, Inventory = 1, InventoryInspect = 2 };

// One window of the shop's stack: its title and its scene object.
struct Window {
    std::string title;
    rg::SceneObject* window = nullptr;

    Window() = default;
    Window(std::string t, rg::SceneObject* w) : title(std::move(t)), window(w) {}
    void OpenWindow() const;
    void CloseWindow() const;
};

// The menu's shop and inventory windows: a stack of windows under one title bar with one
// back button, the player's points, the item lists, the blinking of the shop and inventory
// buttons, and the weapon, ability and bullet-type info panels (item_info_panels.cpp). It
// also holds the flag a won level leaves for the next menu start.
class WindowsManager final : public rg::Component {
public:
    struct Flags {
        bool openShop = false;
        rg::Color infoColorText{0.4f, 0, 1, 1};
    };
    // Set by a won level that granted points: the next menu start blinks the shop button.
    // Per run: a fresh runtime starts with it false.
    static bool& OPEN_SHOP() { return rg::CurrentSession<Flags>().openShop; }
    // The violet of the values in the items' description texts.
    static rg::Color& INFO_COLOR_TEXT() { return rg::CurrentSession<Flags>().infoColorText; }
    static WindowsManager* Instance() { return rg::CurrentInstance<WindowsManager>(); }

    enum class Blink : int32_t { S = 0, I = 1, Both = 2 };
    static constexpr float kBlinkPeriod = 0.5f; // seconds per colour

    // --- authored ---
    rg::SceneObject* itemsParent = nullptr; // the title bar, back button and windows
    rg::SceneObject* slotMenuButtons = nullptr;
    rg::SceneObject* inventory = nullptr;
    rg::SceneObject* weaponStore = nullptr;
    rg::SceneObject* shopBg = nullptr;
    rg::SceneObject* inventoryBg = nullptr;
    // One list entry: "ItemShopImage", "ItemShopName", "ExploreButton" with "PointsText" and
    // "ExploreText".
    const rg::Template* itemTemplate = nullptr;
    rg::Text* title = nullptr;
    rg::Text* currencyText = nullptr;
    rg::Button* backButton = nullptr;
    rg::SceneObject* weaponInfo = nullptr;
    rg::SceneObject* modificationInfo = nullptr;
    rg::SceneObject* bulletInfo = nullptr;
    rg::SceneObject* modificationAcceptBuyPannel = nullptr;
    rg::Image* shopButton = nullptr;
    rg::Image* inventoryButton = nullptr;
    const rg::Sprite* inspectItemButton = nullptr;
    const rg::Sprite* exploreItemButton = nullptr;
    const rg::Sprite* disabledItemButton = nullptr;

    // --- run time ---
    // The context in which list entries open their items.
    WindowType baseWindowType = WindowType::Store;
    // The weapon panel was opened from an inventory slot's inspect button.
    bool inspectingWeapon = false;

    void OnCreate() override;
    void Update() override;

    // Pushes and shows a window, and binds the back button to going back.
    void Open(Window window);
    // Binds the back button to GoBack.
    void Back();
    // Closes the current window; leaving the shop or the inventory shows the menu's buttons.
    void GoBack();
    void OpenStoreButton();
    void OpenInventoryButton();
    void UpdateWindowTitle(const std::string& text);
    // Points and ability points with their icons ("0" for none).
    void UpdateCurrency();
    // Fills a list with one entry per item, in order.
    void UpdateUIList(const std::vector<IItem*>& items, rg::ScrollRect* scroll);
    // Starts blinking the inventory button.
    void BlinkInvnetory() { StartBlink(Blink::I); }
    void StartBlink(Blink which);
    void StopBlink(Blink which);
    // Opens an item's info panel; a weapon becomes the opened weapon.
    void OpenInfo(IItem* item, WindowType mode);
    // The weapon whose info was opened last; the abilities and bullet types shown belong to it.
    Weapon* OpenedWeapon() const { return openedWeapon_; }
    const std::vector<Window>& Windows() const { return windows_; }

    // --- the info panels (item_info_panels.cpp) ---
    void IntializeWeaponInfo(Weapon* wep, WindowType mode);
    void IntializeModificationInfo(Modification* mod, WindowType mode);
    void IntializeProjectileInfo(Projectile* proj, WindowType mode);
    // Shows the item on its panel: picture, description, buttons and prices.
    void RefreshItemInfo(IItem* item);
    // The current panel's action button: enabled, its text, and whether its price shows.
    void SetInfo(bool buyButton, const std::string& buyText, bool pointsText);
    void OpenModifactionAcceptBuyPannel(Modification* mod);
    void SetProjectileLevelButton(rg::Button* button, Projectile* proj, ProjectileLevel level,
                                  rg::Color colour);
    void OpenModificationListCallback(Weapon* wep, WindowType mode);
    void OpenBulletsListCallback(Weapon* wep, WindowType mode);

private:
    // The panel shown last and its parts.
    struct PanelParts {
        rg::SceneObject* panel = nullptr;
        rg::Button* buyButton = nullptr;
        rg::Text* buyText = nullptr;
        rg::Text* pointsText = nullptr;
    };
    void RefreshWeapon(Weapon* wep);
    void RefreshModification(Modification* mod);
    void RefreshProjectile(Projectile* proj);
    void UpgradeAbility(Modification* mod);
    std::string ProjectileDescription(const Projectile& proj) const;

    rg::Routine Blinking(Blink which);
    void Colour(Blink which, rg::Color colour);

    std::vector<Window> windows_;
    Weapon* openedWeapon_ = nullptr;
    PanelParts current_;
    rg::RoutineHandle blinkShop_;
    rg::RoutineHandle blinkInventory_;
};

} // namespace game
