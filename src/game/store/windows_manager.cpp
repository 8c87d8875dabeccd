#include "game/store/windows_manager.hpp"

#include "game/persistence/database.hpp"
#include "game/store/ui_lookup.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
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
    type.Field("itemTemplate", &WindowsManager::itemTemplate)
        .Field("title", &WindowsManager::title)
        .Field("currencyText", &WindowsManager::currencyText)
        .Field("shopButton", &WindowsManager::shopButton)
        .Field("inventoryButton", &WindowsManager::inventoryButton);
}

namespace {
// A balance as the shop shows it: grouped, "0" for none.
std::string Balance(int amount) {
    return amount == 0 ? std::string("0") : rg::FormatNumber(amount, "#,#");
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
    StopBlink(Blink::Both);
    if (OPEN_SHOP()) {
        StartBlink(Blink::S);
        OPEN_SHOP() = false;
    }
    INFO_COLOR_TEXT() = rg::Color(0.4f, 0, 1, 1);
}

// ---------------------------------------------------------------- windows

void WindowsManager::Open(Window window) {
    UpdateCurrency();
    UpdateWindowTitle(window.title);
    if (!windows_.empty()) windows_.back().CloseWindow();
    windows_.push_back(std::move(window));
    windows_.back().OpenWindow();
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
    std::vector<rg::SceneObject*> old;
    for (rg::Transform* child : grid->GetTransform().Children())
        if (child->Object().ActiveSelf()) old.push_back(&child->Object());
    for (rg::SceneObject* entry : old)
        pool.Despawn(entry);
    if (!itemTemplate) return;

    for (IItem* item : items) {
        if (!item) continue;
        rg::SceneObject* entry = pool.Spawn(*itemTemplate, {0, 0, 0}, {1, 0, 0, 0}, &grid->GetTransform());
        entry->GetTransform().SetAsLastSibling();
        if (auto* image = ChildComponent<rg::Image>(entry, "ItemShopImage"))
            image->SetSprite(item->ShopPreview());
        if (auto* name = ChildComponent<rg::Text>(entry, "ItemShopName")) name->SetText(item->Name());
        if (auto* button = ChildComponent<rg::Button>(entry, "ExploreButton")) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, item] { OpenInfo(item, baseWindowType); });
        }
    }
    if (auto* layout = grid->GetComponent<rg::GridLayout>()) {
        float height = (layout->CellSize().y + layout->Spacing().y) * float(items.size());
        scroll->content->SetHeight(height);
    }
    scroll->ScrollToTop();
}

void WindowsManager::OpenInfo(IItem* item, WindowType) {
    if (auto* weapon = dynamic_cast<Weapon*>(item)) openedWeapon_ = weapon;
}

// ---------------------------------------------------------------- blinking

void WindowsManager::StartBlink(Blink which) {
    StopBlink(which);
    rg::RoutineHandle handle = StartRoutine(Blinking(which));
    if (which == Blink::S || which == Blink::Both) blinkShop_ = handle;
    if (which == Blink::I || which == Blink::Both) blinkInventory_ = handle;
}

void WindowsManager::StopBlink(Blink which) {
    if (which == Blink::S || which == Blink::Both) {
        StopRoutine(blinkShop_);
        blinkShop_ = {};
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
    for (;;) {
        Colour(which, rg::Color::Yellow());
        co_await rg::WaitSeconds(kBlinkPeriod);
        Colour(which, rg::Color::White());
        co_await rg::WaitSeconds(kBlinkPeriod);
    }
}

} // namespace game
