/*
 * Reads and spends the gold of the current save slot and wires the buttons of the pause, payment,
 * win and loss panels. Panel buttons and texts are looked up by object name, and a missing one is
 * skipped. A replay goes from the restart or retry button to PayToPlay, which reloads at once or
 * opens a dialog whose pay button takes the fee. ChangeLevel saves before it starts the
 * transition, so a change to the slot has to be made before that call.
 */
#include <string>

#include "game/frontend/alert_manager.hpp"
#include "game/frontend/menu_statics.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/powerups/popup_manager.hpp"
#include "game/tutorial/tutorial.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/runtime.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"

// The player-facing side of the level controller: gold display, pause menu, the
// pay-to-play dialog, the reward list, and leaving the level.

namespace game {

namespace {
constexpr const char* kGoldIcon = "<sprite=0>";

// Null at one stage carries through to the result: no parent, no child of that name, or a child
// without a Button. Callers can therefore pass in a panel that was itself not found.
rg::Button* ChildButton(rg::SceneObject* parent, const char* name) {
    rg::SceneObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->GetComponent<rg::Button>() : nullptr;
}

rg::Text* ChildText(rg::SceneObject* parent, const char* name) {
    rg::SceneObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->GetComponent<rg::Text>() : nullptr;
}

// "#,#" writes 0 as an empty text; the gold display must show the zero.
std::string GoldAmount(int amount) {
    return amount == 0 ? std::string("0") : rg::FormatNumber(amount, "#,#");
}
} // namespace

// ---------------------------------------------------------------- gold

void LevelManager::UpdateAmmo() {
    const Slot* slot = CurrentSlot();
    if (!goldText || !slot) return;
    goldText->SetText(GoldAmount(slot->Gold) + kGoldIcon);
}

// Spending down to exactly zero is allowed: with 30 gold an amount of 30 passes and 31 fails.
// Without a current slot nothing can be afforded.
bool LevelManager::EnoughGoldToShoot(int amount) const {
    const Slot* slot = CurrentSlot();
    return slot && slot->Gold - amount >= 0;
}

// Leaves the balance alone when the gold is short and tells the caller nothing, so a caller that
// needs to know asks EnoughGoldToShoot first.
void LevelManager::DecreaseGold(int amount) {
    if (!EnoughGoldToShoot(amount)) return;
    CurrentSlot()->Gold -= amount;
    UpdateAmmo();
}

bool LevelManager::CanPayToPlay(int fee) const {
    const Slot* slot = CurrentSlot();
    return slot && slot->Gold >= fee;
}

// ---------------------------------------------------------------- pause menu and dialog

bool LevelManager::SlotInTutorialTime() const {
    if (!Database::Instance()) return false;
    return GameSettings(GetRuntime().GetSettings()).TutorialTime(Database::Instance()->CurrentSlotName()) ==
           1;
}

void LevelManager::InitializeMenuSelection() {
    menuSelection_ = GetRuntime().FindWithTag("MenuSelection");
    rg::SceneObject* pauseObject = GetRuntime().FindWithTag("MenuSelectionButton");
    if (!menuSelection_ || !pauseObject) {
        GetRuntime().Log().Warning(Object().Name() +
                                   ": no pause menu (\"MenuSelection\", \"MenuSelectionButton\")");
        // Nothing has been wired at this point, so a menu left visible could not be closed by its
        // own buttons.
        if (menuSelection_) menuSelection_->SetActive(false);
        return;
    }
    menuSelection_->SetActive(false);
    rg::SceneObject* panel = menuSelection_->FindChild("Panel");
    rg::Button* resume = ChildButton(panel, "ResumeButton");
    rg::Button* toMenu = ChildButton(panel, "GoToMenuButton");
    rg::Button* restart = ChildButton(panel, "RestartButton");
    rg::Button* pause = pauseObject->GetComponent<rg::Button>();
    // The tutorial state is read once, while wiring; this method does not switch the button on
    // again when the tutorial ends.
    if (pause && (SlotInTutorialTime() || Tutorial::IsTutorialRunning())) pause->SetInteractable(false);
    if (pause)
        pause->onClick.AddListener([this] {
            // A pause that is already running, whatever started it, keeps the menu from opening on
            // top.
            if (isPaused_) return;
            menuSelection_->SetActive(true);
            Pause(true);
        });
    if (resume)
        resume->onClick.AddListener([this] {
            menuSelection_->SetActive(false);
            Pause(false);
        });
    if (toMenu)
        toMenu->onClick.AddListener([this] {
            ChangeLevel("Menu");
            Pause(false);
        });
    // Handing over the menu as `before` lets PayToPlay hide it behind the dialog and lets the
    // close button bring it back.
    if (restart) restart->onClick.AddListener([this] { PayToPlay(EntryFee(), menuSelection_); });
}

// The fee of a replay: the menu's entry fee of this level (none before the menu listed it,
// and then PayToPlay reloads the level at once, saving the slot first, without the dialog).
int LevelManager::EntryFee() const {
    return MenuStatics::EntryFee(level);
}

void LevelManager::Alert(const std::string& text) {
    ShowAlert(GetRuntime(), text);
}

void LevelManager::PayToPlay(int fee, rg::SceneObject* before) {
    // Without a dialog object there is nothing to confirm with, so the level reloads without
    // charging, even for a fee above zero.
    if (fee == 0 || !playLevelPayment) {
        ChangeLevel(levelName);
        Pause(false);
        return;
    }
    if (before) before->SetActive(false);
    const Slot* slot = CurrentSlot();
    if (rg::Text* t = ChildText(playLevelPayment, "PayText"))
        t->SetText(rg::FormatNumber(fee, "#,#") + " " + kGoldIcon);
    if (rg::Text* t = ChildText(playLevelPayment, "OwnGold"))
        t->SetText(rg::FormatNumber(slot ? slot->Gold : 0, "#,#") + " " + kGoldIcon);
    if (rg::Button* close = ChildButton(playLevelPayment, "CloseButton")) {
        // The same dialog object serves each opening, and every listener captures its own fee and
        // panel. Old listeners have to go first, or after a second opening one click on pay would
        // run twice and could take the fee twice.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this, before] {
            if (before) before->SetActive(true);
            playLevelPayment->SetActive(false);
        });
    }
    if (rg::Button* pay = ChildButton(playLevelPayment, "PayButton")) {
        pay->onClick.RemoveAllListeners();
        pay->onClick.AddListener([this, fee] {
            // The balance is checked at the click, not when the dialog opens, so it is the gold of
            // that moment that counts.
            if (!CanPayToPlay(fee)) {
                Alert("You don't have enough <sprite=0>");
                return;
            }
            // The fee comes off before ChangeLevel because that call saves; in the other order the
            // save would still hold the unpaid balance.
            CurrentSlot()->Gold -= fee;
            ChangeLevel(levelName);
            Pause(false);
        });
    }
    playLevelPayment->SetActive(true);
}

// ---------------------------------------------------------------- win and loss screens

void LevelManager::BindWinButtons() {
    // Listeners are added here without removing earlier ones, so binding the same panel twice
    // would run the handler twice per click.
    if (rg::Button* toMenu = ChildButton(win, "GoToMenuButton"))
        toMenu->onClick.AddListener([this] {
            ChangeLevel("Menu");
            Pause(false);
        });
}

void LevelManager::BindLoseButtons() {
    const bool tutorialTime = SlotInTutorialTime();
    if (rg::Button* toMenu = ChildButton(lose, "GoToMenuButton")) {
        if (tutorialTime) toMenu->SetInteractable(false);
        toMenu->onClick.AddListener([this] {
            Pause(false);
            ChangeLevel("Menu");
        });
    }
    if (rg::Button* retry = ChildButton(lose, "RetryButton"))
        retry->onClick.AddListener([this] {
            // Asked again at the click instead of reusing the value from binding, so the choice
            // between paying and a free reload follows the current setting.
            if (!SlotInTutorialTime()) {
                PayToPlay(EntryFee(), lose);
                return;
            }
            // A plain reload, without saving and without the loading screen.
            GetRuntime().LoadScene(levelName);
            Pause(false);
        });
}

void LevelManager::RewardText() {
    rg::Text* reward = ChildText(win, "Reward");
    if (!reward) return;
    std::string text;
    // Zero amounts add no line. With just weaponPoints set, the text is one line ending in
    // <sprite=2>.
    if (uniqeGold != 0) text += rg::FormatNumber(uniqeGold, "#,#") + " <sprite=0>\n";
    if (weaponPoints != 0) text += rg::FormatNumber(weaponPoints, "#,#") + " <sprite=2>\n";
    if (abilityPoints != 0) text += rg::FormatNumber(abilityPoints, "#,#") + " <sprite=3>\n";
    if (projectileLevel != ProjectileLevel::None)
        text += "Bullet Level " + BulletLevelNumber(projectileLevel) + "\n";
    reward->SetText(text);
}

// Counts from One, so One gives "1" and Ten gives "10" as long as the enumerators between them
// stay consecutive. A value outside that range gives "0".
std::string LevelManager::BulletLevelNumber(ProjectileLevel level) {
    const int value = int(level);
    if (value < int(ProjectileLevel::One) || value > int(ProjectileLevel::Ten)) return "0";
    return std::to_string(value - int(ProjectileLevel::One) + 1);
}

void LevelManager::SetAllOwnedProjectilesLevel(ProjectileLevel toLevel) {
    Slot* slot = CurrentSlot();
    if (!slot) return;
    // The level is kept in two places, the weapon's stored projectiles and the slot's current
    // projectile. An entry without a weapon still gets the second update.
    for (WeaponData& owned : slot->WeaponsOwned) {
        if (owned.weapon)
            for (Projectile& p : owned.weapon->ProjectilesStore())
                p.SetLevel(toLevel);
        owned.currentProjectile.Level = toLevel;
    }
}

// ---------------------------------------------------------------- leaving the level

void LevelManager::ChangeLevel(const std::string& name) {
    if (PopupManager* popups = PopupManager::Instance()) popups->RemoveAllPopups();
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->ResetAllAbilites();
    if (Database::Instance()) Database::Instance()->SaveAllCurrent();
    SceneTransitionManager::ChangeScene(GetRuntime(), name);
}

} // namespace game
