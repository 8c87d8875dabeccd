#pragma once
#include <cstdint>
#include <string>

#include "runtime/component.hpp"
#include "runtime/enum_names.hpp"

namespace rg {
class SceneObject;
}

namespace game {

// What a menu button does: the operations of the menu and its windows that the scene binds.
enum class MenuAction : int32_t {
    OpenNameSavePannel = 0, // argument: "Slot1", "Slot2" or "Slot3"
    OpenDeletePanel,        // argument: the slot
    PlayButton,
    GoToPlayButtons,
    ChangeScene, // argument: the scene; refused while no weapon is in the inventory
    PlayScene,   // argument: the scene
    ExitButton,
    OpenURL, // argument: the web address
    OpenCloseOptionsPannel,
    OptionsSaveAndClose,
    OptionsDefault,
    EnterCode,
    WatchAdForGold,
    OpenStoreButton,
    OpenInventoryButton,
    Show, // shows `target`
    Hide, // hides `target`
};

// Binds the Button on its object to one menu operation, found when it is pressed.
class MenuButton final : public rg::Component {
public:
    MenuAction action = MenuAction::PlayButton;
    std::string argument;
    rg::SceneObject* target = nullptr;

    void Start() override;
    void Run();
};

} // namespace game

RG_ENUM_NAMES(game::MenuAction, {"OpenNameSavePannel", game::MenuAction::OpenNameSavePannel},
              {"OpenDeletePanel", game::MenuAction::OpenDeletePanel},
              {"PlayButton", game::MenuAction::PlayButton},
              {"GoToPlayButtons", game::MenuAction::GoToPlayButtons},
              {"ChangeScene", game::MenuAction::ChangeScene}, {"PlayScene", game::MenuAction::PlayScene},
              {"ExitButton", game::MenuAction::ExitButton}, {"OpenURL", game::MenuAction::OpenURL},
              {"OpenCloseOptionsPannel", game::MenuAction::OpenCloseOptionsPannel},
              {"OptionsSaveAndClose", game::MenuAction::OptionsSaveAndClose},
              {"OptionsDefault", game::MenuAction::OptionsDefault},
              {"EnterCode", game::MenuAction::EnterCode},
              {"WatchAdForGold", game::MenuAction::WatchAdForGold},
              {"OpenStoreButton", game::MenuAction::OpenStoreButton},
              {"OpenInventoryButton", game::MenuAction::OpenInventoryButton},
              {"Show", game::MenuAction::Show}, {"Hide", game::MenuAction::Hide})
