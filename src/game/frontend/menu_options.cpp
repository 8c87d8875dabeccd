// The menu's options panel: laser, music and sound toggles, the aim mode buttons and the
// stored aim sensitivity; saved to the settings store, applied to the player when a level
// starts.
#include "game/frontend/menu_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/player/aim_mode.hpp"
#include "game/store/ui_lookup.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/slider.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/ui/toggle.hpp"

namespace game {

namespace {
constexpr float kDefaultSensitivity = 13;

// A toggle that is on when its sound is off shows its own picture only while it is off.
void ShowPictureWhileOff(rg::Toggle* toggle) {
    if (!toggle) return;
    if (auto* picture = toggle->Object().GetComponent<rg::Image>()) picture->SetEnabled(!toggle->IsOn());
}

rg::Text* ButtonText(rg::Button* button) {
    return button ? ChildComponent<rg::Text>(&button->Object(), "Text") : nullptr;
}

void SetAlpha(rg::Graphic* graphic, float alpha) {
    if (!graphic) return;
    rg::Color c = graphic->GetColor();
    c.a = alpha;
    graphic->SetColor(c);
}
} // namespace

void MenuManager::LoadOptions() {
    if (!optionsPannel) return;
    OptionControls& o = options_;
    o.laser = ChildComponent<rg::Toggle>(optionsPannel, "LaserAimAssist");
    o.music = ChildComponent<rg::Toggle>(optionsPannel, "MusicOnOff");
    o.sound = ChildComponent<rg::Toggle>(optionsPannel, "SoundOnOff");
    o.sensitivity = ChildComponent<rg::Slider>(optionsPannel, "AimSensitivitySlider");
    o.sensitivityText =
        o.sensitivity ? ChildComponent<rg::Text>(&o.sensitivity->Object(), "SensitivityText") : nullptr;
    o.upDown = ChildComponent<rg::Button>(optionsPannel, "UpDownMode");
    o.aimShoot = ChildComponent<rg::Button>(optionsPannel, "AimAndShoot");

    GameSettings settings(GetRuntime().GetSettings());
    if (o.laser) o.laser->SetIsOnWithoutNotify(settings.Laser() == 1);
    for (rg::Toggle* toggle : {o.music, o.sound}) {
        if (!toggle) continue;
        toggle->SetIsOnWithoutNotify(toggle == o.music ? Database::MuteMusic() : Database::MuteSound());
        ShowPictureWhileOff(toggle);
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([toggle](bool) { ShowPictureWhileOff(toggle); });
    }
    if (o.sensitivity) {
        o.sensitivity->SetValueWithoutNotify(settings.AimSensitivityShown());
        o.sensitivity->onValueChanged.RemoveAllListeners();
        o.sensitivity->onValueChanged.AddListener([this](float) { ShowSensitivity(); });
    }
    ShowSensitivity();

    selectedAimMode = settings.SelectedMode();
    if (o.upDown) {
        o.upDown->onClick.RemoveAllListeners();
        o.upDown->onClick.AddListener([this] {
            selectedAimMode = GameSettings::kUpDown;
            ApplyModeLook(selectedAimMode);
        });
    }
    if (o.aimShoot) {
        o.aimShoot->onClick.RemoveAllListeners();
        o.aimShoot->onClick.AddListener([this] {
            selectedAimMode = GameSettings::kAimShoot;
            ApplyModeLook(selectedAimMode);
        });
    }
    auto picture = [](rg::Button* b) -> const rg::Sprite* {
        auto* image = b ? b->Object().GetComponent<rg::Image>() : nullptr;
        return image ? image->GetSprite() : nullptr;
    };
    o.originalUpDown = picture(o.upDown);
    o.originalAimShoot = picture(o.aimShoot);
    ApplyModeLook(selectedAimMode);

    if (auto* save = ChildComponent<rg::Button>(optionsPannel, "SaveAndCloseButton")) {
        save->onClick.RemoveAllListeners();
        save->onClick.AddListener([this] { OptionsSaveAndClose(); });
    }
    if (auto* reset = ChildComponent<rg::Button>(optionsPannel, "DefaultButton")) {
        reset->onClick.RemoveAllListeners();
        reset->onClick.AddListener([this] { OptionsDefault(); });
    }
}

void MenuManager::ShowSensitivity() {
    if (!options_.sensitivityText || !options_.sensitivity) return;
    options_.sensitivityText->SetText(
        "Aiming Sensitivity: " +
        ColoredText(rg::FormatNumber(options_.sensitivity->Value(), "N1"), rg::Color::Green()));
}

void MenuManager::ApplyModeLook(const std::string& mode) {
    OptionControls& o = options_;
    rg::Button *chosen = nullptr, *other = nullptr;
    const rg::Sprite* own = nullptr;
    if (mode == GameSettings::kAimShoot) {
        chosen = o.aimShoot;
        other = o.upDown;
        own = o.originalAimShoot;
    } else if (mode == GameSettings::kUpDown) {
        chosen = o.upDown;
        other = o.aimShoot;
        own = o.originalUpDown;
    } else {
        return;
    }
    if (other) {
        auto* image = other->Object().GetComponent<rg::Image>();
        if (image) image->SetSprite(disabledAimModeButton);
        SetAlpha(image, 0.5f);
        SetAlpha(ButtonText(other), 0.5f);
    }
    if (chosen) {
        if (auto* image = chosen->Object().GetComponent<rg::Image>()) {
            image->SetSprite(own);
            image->SetColor(rg::Color::White());
        }
        if (rg::Text* text = ButtonText(chosen)) text->SetColor(rg::Color::White());
    }
    if (o.sensitivity) o.sensitivity->Object().SetActive(false);
}

void MenuManager::ShowOptionValues() {
    GameSettings settings(GetRuntime().GetSettings());
    OptionControls& o = options_;
    if (o.laser) o.laser->SetIsOn(settings.Laser() == 1);
    if (o.music) o.music->SetIsOn(settings.MuteMusic() == 1);
    if (o.sound) o.sound->SetIsOn(settings.MuteSound() == 1);
    if (o.sensitivity) o.sensitivity->SetValue(settings.AimSensitivityShown());
    selectedAimMode = settings.SelectedMode();
    ApplyModeLook(selectedAimMode);
}

void MenuManager::OpenCloseOptionsPannel() {
    if (!optionsPannel) return;
    if (optionsPannel->ActiveSelf()) {
        optionsPannel->SetActive(false);
        StopRoutine(outsideTap_);
        outsideTap_ = {};
        return;
    }
    ShowOptionValues();
    optionsPannel->SetActive(true);
    StopRoutine(outsideTap_);
    outsideTap_ = StartRoutine(CloseOnOutsideTap());
}

rg::Routine MenuManager::CloseOnOutsideTap() {
    auto* panel = optionsPannel ? optionsPannel->GetComponent<rg::RectTransform>() : nullptr;
    auto* button = optionsButton ? optionsButton->GetComponent<rg::RectTransform>() : nullptr;
    rg::Input* input = &GetRuntime().GetInput();
    // The press that opened the panel is this frame's; the routine looks from the next one.
    co_await rg::NextFrame();
    auto outside = [panel, button](glm::vec2 at) {
        return !(panel && panel->ContainsScreenPoint(at)) && !(button && button->ContainsScreenPoint(at));
    };
    auto tappedOutside = [input, outside] {
        if (input->GetMouseButtonDown(0) && outside(input->PointerPosition())) return true;
        for (const rg::Touch& t : input->Touches())
            if (t.phase == rg::TouchPhase::Began && outside(t.position)) return true;
        return false;
    };
    co_await rg::WaitUntil([&tappedOutside] { return tappedOutside(); });
    if (optionsPannel) optionsPannel->SetActive(false);
    outsideTap_ = {};
}

void MenuManager::OptionsSaveAndClose() {
    GameSettings settings(GetRuntime().GetSettings());
    const OptionControls& o = options_;
    // Controls the panel lacks keep what is stored.
    if (o.laser) settings.SetLaser(o.laser->IsOn() ? 1 : 0);
    if (o.music) settings.SetMuteMusic(o.music->IsOn() ? 1 : 0);
    if (o.sound) settings.SetMuteSound(o.sound->IsOn() ? 1 : 0);
    if (o.sensitivity) settings.SetAimSensitivity(o.sensitivity->Value());
    settings.SetSelectedMode(selectedAimMode);
    if (optionsPannel) optionsPannel->SetActive(false);
    StopRoutine(outsideTap_);
    outsideTap_ = {};
    Database::UpdateVoice(GetRuntime().GetSettings());
    UpdateMenuMusic();
}

void MenuManager::OptionsDefault() {
    OptionControls& o = options_;
    if (o.laser) o.laser->SetIsOn(false);
    if (o.music) o.music->SetIsOn(false);
    if (o.sound) o.sound->SetIsOn(false);
    if (o.sensitivity) o.sensitivity->SetValue(kDefaultSensitivity);
    selectedAimMode = GameSettings::kAimShoot;
    ApplyModeLook(selectedAimMode);
}

void MenuManager::ApplyOptions(rg::Runtime& runtime) {
    GameSettings settings(runtime.GetSettings());
    PlayerSettings& player = PlayerSettings::Get();
    player.AIM_SENSITIVITY = settings.AimSensitivityApplied();
    player.INVERTCONTROLLERS = settings.InvertControllers() == 1;
    const std::string mode = settings.SelectedMode();
    if (mode == GameSettings::kAimShoot)
        player.AIM_MODE = AimMode::AimShoot;
    else if (mode == GameSettings::kUpDown)
        player.AIM_MODE = AimMode::UpDown;
}

} // namespace game
