#include "game/frontend/menu_button.hpp"

#include "game/frontend/menu_manager.hpp"
#include "game/store/windows_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/button.hpp"

namespace game {

RG_REGISTER_TYPE(MenuButton, "MenuButton") {
    type.Field("action", &MenuButton::action)
        .Field("argument", &MenuButton::argument)
        .Field("target", &MenuButton::target);
}

void MenuButton::Start() {
    auto* button = Object().GetComponent<rg::Button>();
    if (!button) {
        GetRuntime().Log().Error(Object().Name() + ": a MenuButton needs a Button on its object.");
        return;
    }
    button->onClick.AddListener([this] { Run(); });
}

void MenuButton::Run() {
    if (action == MenuAction::Show || action == MenuAction::Hide) {
        if (target) target->SetActive(action == MenuAction::Show);
        return;
    }
    if (action == MenuAction::OpenStoreButton || action == MenuAction::OpenInventoryButton) {
        WindowsManager* windows = WindowsManager::Instance();
        if (!windows) return;
        if (action == MenuAction::OpenStoreButton)
            windows->OpenStoreButton();
        else
            windows->OpenInventoryButton();
        return;
    }
    MenuManager* menu = MenuManager::Instance();
    if (!menu) return;
    switch (action) {
    case MenuAction::OpenNameSavePannel:
        menu->OpenNameSavePannel(argument);
        break;
    case MenuAction::OpenDeletePanel:
        menu->OpenDeletePanel(argument);
        break;
    case MenuAction::PlayButton:
        menu->PlayButton();
        break;
    case MenuAction::GoToPlayButtons:
        menu->GoToPlayButtons();
        break;
    case MenuAction::ChangeScene:
        menu->ChangeScene(argument);
        break;
    case MenuAction::PlayScene:
        menu->PlayScene(argument);
        break;
    case MenuAction::ExitButton:
        menu->ExitButton();
        break;
    case MenuAction::OpenURL:
        menu->OpenURL(argument);
        break;
    case MenuAction::OpenCloseOptionsPannel:
        menu->OpenCloseOptionsPannel();
        break;
    case MenuAction::OptionsSaveAndClose:
        menu->OptionsSaveAndClose();
        break;
    case MenuAction::OptionsDefault:
        menu->OptionsDefault();
        break;
    case MenuAction::EnterCode:
        menu->EnterCode();
        break;
    case MenuAction::WatchAdForGold:
        menu->WatchAdForGold();
        break;
    default:
        break;
    }
}

} // namespace game
