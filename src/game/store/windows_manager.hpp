#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/color.hpp"
#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class Image;
class ScrollRect;
class SceneObject;
class Template;
class Text;
} // namespace rg

namespace game {

class IItem;
class Weapon;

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

// The menu's shop and inventory windows: a stack of windows under one title bar, the
// player's points, the item lists and the blinking of the shop and inventory buttons. It
// also holds the flag a won level leaves for the next menu start.
class WindowsManager : public rg::Component {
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
    const rg::Template* itemTemplate = nullptr; // one list entry
    rg::Text* title = nullptr;
    rg::Text* currencyText = nullptr;
    rg::Image* shopButton = nullptr;
    rg::Image* inventoryButton = nullptr;

    // --- run time ---
    // The context in which list entries open their items.
    WindowType baseWindowType = WindowType::Store;

    void OnCreate() override;

    // Pushes and shows a window.
    void Open(Window window);
    void UpdateWindowTitle(const std::string& text);
    // Points and ability points with their icons ("0" for none).
    void UpdateCurrency();
    // Fills a list with one entry per item, in order.
    void UpdateUIList(const std::vector<IItem*>& items, rg::ScrollRect* scroll);
    // Starts blinking the inventory button.
    void BlinkInvnetory() { StartBlink(Blink::I); }
    void StartBlink(Blink which);
    void StopBlink(Blink which);
    // Opens an item's info; a weapon becomes the opened weapon.
    void OpenInfo(IItem* item, WindowType mode);
    // The weapon whose info was opened last; the abilities and bullet types shown belong to it.
    Weapon* OpenedWeapon() const { return openedWeapon_; }
    const std::vector<Window>& Windows() const { return windows_; }

private:
    rg::Routine Blinking(Blink which);
    void Colour(Blink which, rg::Color colour);

    std::vector<Window> windows_;
    Weapon* openedWeapon_ = nullptr;
    rg::RoutineHandle blinkShop_;
    rg::RoutineHandle blinkInventory_;
};

} // namespace game
