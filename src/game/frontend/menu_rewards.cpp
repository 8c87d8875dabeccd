// The menu's code field and the gold paid for a watched rewarded advert.
#include <algorithm>
#include <cctype>

#include "game/frontend/ads_manager.hpp"
#include "game/frontend/menu_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/store/inventory_manager.hpp"
#include "game/store/store_manager.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/input_field.hpp"

namespace game {

namespace {
// Each character is taken as unsigned char because std::tolower has undefined behaviour for
// negative values, which a plain char above 127 can have.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}
} // namespace

// Compares the typed text with two configured codes, ignoring case. With no save slot loaded
// neither can match, so the player gets the invalid-code message.
void MenuManager::EnterCode() {
    if (!cheatField) return;
    const std::string code = Lower(cheatField->GetText());
    Slot* slot = Database::Instance() ? Database::Instance()->CurrentSlot() : nullptr;
    bool matched = false;
    // An unset code is ruled out first; otherwise submitting an empty field would match it.
    if (slot && !coinsCode.empty() && code == Lower(coinsCode)) {
        matched = true;
        slot->Points += 10;
        slot->AbilityPoints += 20;
        slot->Gold += 100000;
        slot->GoldEarned += 100000;
        UpdateCurrencyInLevelSelect();
        if (StoreManager* store = StoreManager::Instance()) store->InitializeITEMS();
    } else if (slot && !levelsCode.empty() && code == Lower(levelsCode)) {
        matched = true;
        slot->LastLevel = 10;
        slot->LastProjectileLevel = ProjectileLevel::Four;
        InitializeLevels();
        if (InventoryManager* inventory = InventoryManager::Instance()) inventory->InitializeInventory();
    }
    if (matched) {
        Alert("Have fun, cheater!");
        // The panel closes only after a match, so a mistyped code can be entered again; the field
        // is cleared either way.
        if (cheatPannel) cheatPannel->SetActive(false);
    } else {
        Alert("Code is not valid.");
    }
    cheatField->SetText("");
}

// CurrentlyWatchingAD blocks a second request until CallBack reports the outcome of the first. It
// is set only once an advert has started, so a refused request can be repeated.
void MenuManager::WatchAdForGold() {
    if (CurrentlyWatchingAD) return;
    AdsManager* ads = AdsManager::Instance();
    // The callback finds the menu again: the menu may be gone when the advert ends.
    const bool started = ads && ads->ShowAd(AdType::Reward, [](rg::ShowResult result) {
        if (MenuManager* menu = MenuManager::Instance()) menu->CallBack(result);
    });
    if (!started) {
        Alert("No ad is ready to watch.");
        return;
    }
    CurrentlyWatchingAD = true;
}

void MenuManager::CallBack(rg::ShowResult result) {
    switch (result) {
    case rg::ShowResult::Finished:
        if (Slot* slot = Database::Instance() ? Database::Instance()->CurrentSlot() : nullptr) {
            // The payout grows with progress: with goldFromAd at 50 and LastLevel at 4 the player
            // gets 200.
            const int amount = goldFromAd * slot->LastLevel;
            Alert("You got " + (amount == 0 ? std::string("0") : rg::FormatNumber(amount, "#,#")) +
                  " <sprite=0> from watching the ad.");
            slot->Gold += amount;
            slot->GoldEarned += amount;
            UpdateCurrencyInLevelSelect();
        }
        break;
    case rg::ShowResult::Skipped:
        Alert("You have skipped the ad so you get nothing.");
        break;
    case rg::ShowResult::Failed:
        Alert("Ad display has failed.");
        break;
    }
    // Reached on every outcome, even with no slot to pay; without it WatchAdForGold would refuse
    // later adverts.
    CurrentlyWatchingAD = false;
}

} // namespace game
