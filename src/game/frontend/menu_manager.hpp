#pragma once
// The main menu's controller.
//   MenuManager      slots, name and delete panels, level list and entry fees (menu_manager.cpp),
//                    options (menu_options.cpp), codes and the advert reward (menu_rewards.cpp)
//   ColorToHex / ColoredText   the rich-text colour helpers every text uses
#include <array>
#include <string>
#include <vector>

#include "game/frontend/level_select.hpp"
#include "game/frontend/menu_statics.hpp"
#include "runtime/ads/ads.hpp"
#include "runtime/color.hpp"
#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class AudioSource;
class Button;
class Image;
class InputField;
class RectTransform;
class SceneObject;
class Slider;
class Sprite;
class Template;
class Text;
class Toggle;
} // namespace rg

namespace game {

// The menu scene's single controller: the three save-slot buttons, the name and delete
// panels, loading a slot, the play buttons, the level list with its entry fees, the
// options panel, the code field and the gold for a watched advert. It also starts the
// tutorial and offers the colour helpers of the rich texts.
class MenuManager final : public rg::Component {
public:
    static MenuManager* Instance() { return rg::CurrentInstance<MenuManager>(); }
    struct Flags {
        bool firstLoadOccured = false;
    };
    // The menu has been shown once in this run (later loads go straight to the play buttons).
    static bool& FirstLoadOccured() { return rg::CurrentSession<Flags>().firstLoadOccured; }
    // The entry fee of every level, index = level - 1; read by the levels' restart screens.
    static std::vector<int>& EntryFees() { return MenuStatics::Get().EntryFees; }

    // --- authored: the slots and the level list ---
    std::vector<LevelSelect> levels;
    const rg::Template* levelSelectTemplate = nullptr;
    rg::SceneObject* levelHolder = nullptr;
    rg::Text* ownedGoldText = nullptr;
    rg::RectTransform* normalCoinBg = nullptr;
    rg::SceneObject* mainButtons = nullptr;
    rg::SceneObject* playButtons = nullptr; // its animator has the trigger "Intro"
    rg::SceneObject* saveButtons = nullptr;
    rg::SceneObject* buttons = nullptr;
    rg::SceneObject* levelSelection = nullptr;
    rg::SceneObject* minimumCostPannel = nullptr;
    rg::SceneObject* chooseNameSavePannel = nullptr;
    rg::SceneObject* deleteSlotPanel = nullptr;
    std::vector<rg::Button*> slotButtons; // Slot1, Slot2, Slot3; caption in the child "Text"
    const rg::Sprite* selectedLevel = nullptr;
    const rg::Sprite* unselectedLevel = nullptr;
    rg::AudioSource* musicPlayer = nullptr;
    // --- authored: options, codes, advert ---
    rg::SceneObject* optionsPannel = nullptr;
    rg::SceneObject* optionsButton = nullptr;
    rg::SceneObject* cheatPannel = nullptr;
    rg::InputField* cheatField = nullptr;
    const rg::Sprite* disabledAimModeButton = nullptr;
    int goldFromAd = 10000; // per level unlocked
    // The two codes of the code field, compared in lower case.
    std::string coinsCode;
    std::string levelsCode;

    // --- run time ---
    rg::Image* previousBorder = nullptr;
    std::string selectedAimMode = "aimshoot";
    bool CurrentlyWatchingAD = false;

    void Start() override;
    void OnDestroy() override;

    // Slots.
    void InitializeSlots();
    void OpenNameSavePannel(const std::string& slotNumber);
    void LoadSlotButton(const std::string& slot);
    void OpenDeletePanel(const std::string& slot);
    // Buttons.
    void PlayButton();
    void GoToPlayButtons();
    void ChangeScene(const std::string& name);
    void PlayScene(const std::string& scene);
    void ExitButton();
    void OpenURL(const std::string& url);
    static void PlayTutorial();
    // Levels.
    void InitializeLevels();
    void EntryFee(LevelSelect& level);
    void UpdateCurrencyInLevelSelect();
    void UpdateMenuMusic();
    // Options (menu_options.cpp).
    void LoadOptions();
    void OpenCloseOptionsPannel();
    void OptionsSaveAndClose();
    void OptionsDefault();
    static void ApplyOptions(rg::Runtime& runtime);
    // Codes and adverts (menu_rewards.cpp).
    void EnterCode();
    void WatchAdForGold();
    void CallBack(rg::ShowResult result);

    static std::string ColorToHex(rg::Color colour);
    static std::string ColoredText(const std::string& text, rg::Color colour);

private:
    rg::Routine MenuStart();
    void BuyLevel(LevelSelect& level);
    void OpenMinimumCostPanel(LevelSelect& level);
    void PayAndPlay(LevelSelect& level);
    bool HasWeaponInInventory() const;
    // Options.
    struct OptionControls {
        rg::Toggle* laser = nullptr;
        rg::Toggle* music = nullptr;
        rg::Toggle* sound = nullptr;
        rg::Slider* sensitivity = nullptr;
        rg::Text* sensitivityText = nullptr;
        rg::Button* upDown = nullptr;
        rg::Button* aimShoot = nullptr;
        const rg::Sprite* originalUpDown = nullptr;
        const rg::Sprite* originalAimShoot = nullptr;
    };
    void ShowSensitivity();
    void ApplyModeLook(const std::string& mode);
    void ShowOptionValues();
    rg::Routine CloseOnOutsideTap();
    void Alert(const std::string& text);

    OptionControls options_;
    rg::RoutineHandle outsideTap_;
};

} // namespace game
