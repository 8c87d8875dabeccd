#include "game/frontend/menu_manager.hpp"

#include "game/frontend/alert_manager.hpp"
#include "game/frontend/ui_sound_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/store/inventory_manager.hpp"
#include "game/store/store_manager.hpp"
#include "game/store/ui_lookup.hpp"
#include "game/tutorial/tutorial.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/platform/browser.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/animator.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"
#include "runtime/text/color_text.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/input_field.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/slider.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/ui/toggle.hpp"

namespace game {

RG_REGISTER_TYPE(LevelSelect, "LevelSelect") {
    type.Field("image", &LevelSelect::image)
        .Field("entryFee", &LevelSelect::entryFee)
        .Field("minimumPlayGold", &LevelSelect::minimumPlayGold)
        .Field("alwaysOpen", &LevelSelect::alwaysOpen)
        .State("open", &LevelSelect::open)
        .State("Level", &LevelSelect::Level);
}

RG_REGISTER_TYPE(MenuManager, "MenuManager") {
    type.Field("levels", &MenuManager::levels)
        .Required("levelSelectTemplate", &MenuManager::levelSelectTemplate)
        .Required("levelHolder", &MenuManager::levelHolder)
        .Field("ownedGoldText", &MenuManager::ownedGoldText)
        .Field("normalCoinBg", &MenuManager::normalCoinBg)
        .Field("mainButtons", &MenuManager::mainButtons)
        .Field("playButtons", &MenuManager::playButtons)
        .Field("saveButtons", &MenuManager::saveButtons)
        .Field("buttons", &MenuManager::buttons)
        .Required("levelSelection", &MenuManager::levelSelection)
        .Required("minimumCostPannel", &MenuManager::minimumCostPannel)
        .Required("chooseNameSavePannel", &MenuManager::chooseNameSavePannel)
        .Required("deleteSlotPanel", &MenuManager::deleteSlotPanel)
        .Field("slotButtons", &MenuManager::slotButtons)
        .Field("selectedLevel", &MenuManager::selectedLevel)
        .Field("unselectedLevel", &MenuManager::unselectedLevel)
        .Field("musicPlayer", &MenuManager::musicPlayer)
        .Field("optionsPannel", &MenuManager::optionsPannel)
        .Field("optionsButton", &MenuManager::optionsButton)
        .Field("cheatPannel", &MenuManager::cheatPannel)
        .Field("cheatField", &MenuManager::cheatField)
        .Field("disabledAimModeButton", &MenuManager::disabledAimModeButton)
        .Field("goldFromAd", &MenuManager::goldFromAd)
        .Field("coinsCode", &MenuManager::coinsCode)
        .Field("levelsCode", &MenuManager::levelsCode)
        .State("selectedAimMode", &MenuManager::selectedAimMode)
        .State("CurrentlyWatchingAD", &MenuManager::CurrentlyWatchingAD);
}

namespace {
constexpr const char* kSlotNames[3] = {"Slot1", "Slot2", "Slot3"};

Slot* CurrentSlot() {
    Database* database = Database::Instance();
    return database ? database->CurrentSlot() : nullptr;
}

std::string Grouped(int amount) {
    return amount == 0 ? std::string("0") : rg::FormatNumber(amount, "#,#");
}

void Show(rg::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}
} // namespace

void LevelSelect::OpenCloseLevel(const Slot* slot) {
    open = alwaysOpen || (slot && slot->LastLevel >= Level);
}

std::string MenuManager::ColorToHex(rg::Color colour) {
    return rg::ColorToHex(colour);
}

std::string MenuManager::ColoredText(const std::string& text, rg::Color colour) {
    return rg::ColoredText(text, colour);
}

void MenuManager::Alert(const std::string& text) {
    ShowAlert(GetRuntime(), text);
}

// ---------------------------------------------------------------- menu start

void MenuManager::Start() {
    StartRoutine(MenuStart());
}

void MenuManager::OnDestroy() {
    StopRoutine(outsideTap_);
}

rg::Routine MenuManager::MenuStart() {
    GetRuntime().GetInstances().Set(this);
    UpdateMenuMusic();
    InitializeSlots();
    if (FirstLoadOccured()) {
        // Back from a level or the tutorial: the current slot's play buttons.
        GoToPlayButtons();
        InitializeLevels();
        co_await rg::EndOfFrame();
        if (StoreManager* store = StoreManager::Instance()) store->InitializeITEMS();
        if (InventoryManager* inventory = InventoryManager::Instance()) inventory->InitializeInventory();
    } else {
        FirstLoadOccured() = true;
    }
    LoadOptions();
}

void MenuManager::UpdateMenuMusic() {
    if (!musicPlayer) return;
    if (Database::MuteMusic())
        musicPlayer->Stop();
    else if (!musicPlayer->IsPlaying())
        musicPlayer->Play();
}

// ---------------------------------------------------------------- save slots

void MenuManager::InitializeSlots() {
    Database* database = Database::Instance();
    for (size_t i = 0; i < slotButtons.size() && i < 3; ++i) {
        rg::Button* button = slotButtons[i];
        if (!button) continue;
        const std::string caption = !database ? GameSettings::kNewGame
                                    : i == 0  ? database->Slot1LastPlayTime()
                                    : i == 1  ? database->Slot2LastPlayTime()
                                              : database->Slot3LastPlayTime();
        if (auto* text = ChildComponent<rg::Text>(&button->Object(), "Text")) text->SetText(caption);
        if (rg::SceneObject* remove = NamedChild(&button->Object(), "DeleteButton"))
            remove->SetActive(caption != GameSettings::kNewGame);
    }
}

void MenuManager::OpenNameSavePannel(const std::string& slotNumber) {
    if (GameSettings(GetRuntime().GetSettings()).HasSlotCaption(slotNumber)) {
        LoadSlotButton(slotNumber);
        return;
    }
    Show(chooseNameSavePannel, true);
    auto* create = ChildComponent<rg::Button>(chooseNameSavePannel, "CreateSave");
    auto* field = ChildComponent<rg::InputField>(chooseNameSavePannel, "NameInput");
    if (!create || !field) return;
    create->onClick.RemoveAllListeners();
    create->onClick.AddListener([this, field, slotNumber] {
        if (field->GetText().empty()) {
            Alert("Name field has to be atleast 1 character long.");
            return;
        }
        GameSettings(GetRuntime().GetSettings()).SetPrivateName(slotNumber, field->GetText());
        field->SetText("");
        LoadSlotButton(slotNumber);
        Show(chooseNameSavePannel, false);
    });
}

void MenuManager::LoadSlotButton(const std::string& slot) {
    Database* database = Database::Instance();
    if (!database) {
        GetRuntime().Log().Error(
            "MenuManager: no Database in this run (the game starts from the scene \"Start\").");
        return;
    }
    database->LoadSlot(slot);
    if (GameSettings(GetRuntime().GetSettings()).TutorialTime(database->CurrentSlotName()) == 1) {
        SceneTransitionManager::ChangeScene(GetRuntime(), "IntroScene");
        return;
    }
    InitializeLevels();
    if (StoreManager* store = StoreManager::Instance()) store->InitializeITEMS();
    if (InventoryManager* inventory = InventoryManager::Instance()) inventory->InitializeInventory();
    Show(playButtons, true);
    if (playButtons)
        if (auto* animator = playButtons->GetComponent<rg::Animator>()) animator->SetTrigger("Intro");
    Show(saveButtons, false);
}

void MenuManager::OpenDeletePanel(const std::string& slot) {
    Show(deleteSlotPanel, true);
    auto* yes = ChildComponent<rg::Button>(deleteSlotPanel, "YesButton");
    if (!yes) return;
    yes->onClick.RemoveAllListeners();
    yes->onClick.AddListener([this, slot] {
        if (Database* database = Database::Instance()) database->DeleteSlot(slot);
        InitializeSlots();
        Show(deleteSlotPanel, false);
    });
}

// ---------------------------------------------------------------- buttons

void MenuManager::GoToPlayButtons() {
    Show(mainButtons, false);
    Show(playButtons, true);
}

void MenuManager::ExitButton() {
    GetRuntime().RequestQuit();
}

void MenuManager::OpenURL(const std::string& url) {
    GetRuntime().Service<rg::Browser>().Open(url);
}

void MenuManager::PlayScene(const std::string& scene) {
    SceneTransitionManager::ChangeScene(GetRuntime(), scene);
}

void MenuManager::ChangeScene(const std::string& name) {
    // A level is never started without a weapon to take into it.
    if (!HasWeaponInInventory()) return;
    ApplyOptions(GetRuntime());
    SceneTransitionManager::ChangeScene(GetRuntime(), name);
}

void MenuManager::PlayTutorial() {
    rg::Runtime* runtime = rg::Runtime::Current();
    if (!runtime) return;
    Tutorial::IsTutorialRunning() = true;
    GameSettings(runtime->GetSettings()).SetLaser(0);
    SceneTransitionManager::ChangeScene(*runtime, "Level - Tutorial");
}

void MenuManager::PlayButton() {
    GameSettings settings(GetRuntime().GetSettings());
    if (settings.FirstTime() == 1) {
        settings.SetFirstTime(0);
        OptionsDefault();
        OptionsSaveAndClose();
        return;
    }
    Show(buttons, false);
    Show(minimumCostPannel, false);
    Show(levelSelection, true);
    const Slot* slot = CurrentSlot();
    const int last = slot ? slot->LastLevel : 1;
    if (last >= 1 && size_t(last) <= levels.size()) EntryFee(levels[size_t(last - 1)]);
}

// ---------------------------------------------------------------- the level list

void MenuManager::InitializeLevels() {
    rg::Runtime& runtime = GetRuntime();
    if (!levelHolder || !levelSelectTemplate) return;
    std::vector<rg::SceneObject*> old;
    for (rg::Transform* child : levelHolder->GetTransform().Children())
        old.push_back(&child->Object());
    for (rg::SceneObject* button : old) {
        button->GetTransform().SetParent(nullptr, false);
        runtime.Destroy(button);
    }
    previousBorder = nullptr;
    EntryFees().assign(levels.size(), 0);
    Database* database = Database::Instance();
    const Slot* slot = CurrentSlot();
    if (rg::SceneObject* ending = NamedChild(levelSelection, "WatchEnding"))
        ending->SetActive(database &&
                          GameSettings(runtime.GetSettings()).GameEnded(database->CurrentSlotName()) == 1);
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelSelect& level = levels[i];
        level.Level = int(i) + 1;
        rg::SceneObject* entry = runtime.GetPool().Spawn(*levelSelectTemplate, {0, 0, 0}, {1, 0, 0, 0},
                                                         &levelHolder->GetTransform());
        entry->GetTransform().SetAsLastSibling();
        entry->GetTransform().SetLocalScale({1, 1, 1});
        level.OpenCloseLevel(slot);
        if (auto* picture = ChildComponent<rg::Image>(entry, "Picture")) {
            picture->SetSprite(level.image);
            rg::Color c = picture->GetColor();
            c.a = level.open ? 1.0f : 0.5f;
            picture->SetColor(c);
        }
        if (rg::SceneObject* number = entry->FindChild("Number"))
            if (auto* text = number->GetComponent<rg::Text>()) text->SetText(std::to_string(level.Level));
        if (rg::SceneObject* lock = NamedChild(entry, "Lock")) lock->SetActive(!level.open);
        if (auto* border = entry->GetComponent<rg::Image>()) border->SetSprite(unselectedLevel);
        if (auto* button = entry->GetComponent<rg::Button>()) {
            button->SetInteractable(level.open);
            button->onClick.RemoveAllListeners();
            auto* border = entry->GetComponent<rg::Image>();
            button->onClick.AddListener([this, i, border] {
                if (border && selectedLevel && border->GetSprite() == selectedLevel) return;
                EntryFee(levels[i]);
                if (UiSoundManager* sounds = UiSoundManager::Instance()) sounds->PlayButtonSound();
            });
        }
        EntryFees()[i] = level.entryFee;
    }
    UpdateCurrencyInLevelSelect();
}

void MenuManager::EntryFee(LevelSelect& level) {
    if (previousBorder) previousBorder->SetSprite(unselectedLevel);
    const auto& children =
        levelHolder ? levelHolder->GetTransform().Children() : std::vector<rg::Transform*>{};
    if (level.Level >= 1 && size_t(level.Level) <= children.size())
        if (auto* border = children[size_t(level.Level - 1)]->Object().GetComponent<rg::Image>()) {
            border->SetSprite(selectedLevel);
            previousBorder = border;
        }
    if (auto* text = ChildComponent<rg::Text>(levelSelection, "LevelText"))
        text->SetText("Level " + std::to_string(level.Level));
    if (auto* text = ChildComponent<rg::Text>(levelSelection, "EntryText"))
        text->SetText(Grouped(level.entryFee) + "<sprite=0>");
    if (auto* buy = ChildComponent<rg::Button>(levelSelection, "BuyButton")) {
        buy->onClick.RemoveAllListeners();
        LevelSelect* chosen = &level;
        buy->onClick.AddListener([this, chosen] { BuyLevel(*chosen); });
    }
}

void MenuManager::BuyLevel(LevelSelect& level) {
    Slot* slot = CurrentSlot();
    if (!slot) return;
    if (slot->Gold < level.entryFee) {
        Alert("Not enough <sprite=0>");
        return;
    }
    if (slot->Gold < level.minimumPlayGold) {
        OpenMinimumCostPanel(level);
        return;
    }
    PayAndPlay(level);
}

void MenuManager::OpenMinimumCostPanel(LevelSelect& level) {
    const Slot* slot = CurrentSlot();
    Show(minimumCostPannel, true);
    if (auto* text = ChildComponent<rg::Text>(minimumCostPannel, "Text"))
        text->SetText("Recommended: " + Grouped(level.minimumPlayGold) + " <sprite=0>\n" +
                      "Owned: " + Grouped(slot ? slot->Gold : 0) + " <sprite=0>");
    if (auto* go = ChildComponent<rg::Button>(minimumCostPannel, "ContinueButton")) {
        go->onClick.RemoveAllListeners();
        LevelSelect* chosen = &level;
        go->onClick.AddListener([this, chosen] { PayAndPlay(*chosen); });
    }
}

void MenuManager::PayAndPlay(LevelSelect& level) {
    Slot* slot = CurrentSlot();
    if (!slot || !HasWeaponInInventory()) return; // no fee for a level that does not start
    slot->Gold -= level.entryFee;
    ChangeScene("Level - " + std::to_string(level.Level));
}

bool MenuManager::HasWeaponInInventory() const {
    const Slot* slot = CurrentSlot();
    if (!slot) return false;
    for (const WeaponSlot& ws : slot->weaponSlots)
        if (!ws.IsEmpty()) return true;
    return false;
}

void MenuManager::UpdateCurrencyInLevelSelect() {
    const Slot* slot = CurrentSlot();
    const int gold = slot ? slot->Gold : 0;
    if (ownedGoldText) ownedGoldText->SetText(Grouped(gold));
    if (normalCoinBg) {
        // The coin's backdrop reaches further left for every digit.
        glm::vec2 offset = normalCoinBg->OffsetMin();
        offset.x = 120.0f - 40.0f * float(std::to_string(gold).size());
        normalCoinBg->SetOffsetMin(offset);
    }
}

} // namespace game
