/*
 * Gives typed access to the settings store, pairing each key with the value read while it is
 * absent. Nothing is cached: getters and setters go straight to the store passed to the
 * constructor, which must outlive this object. That makes short-lived instances cheap, as Database
 * uses them.
 */
#include "game/persistence/game_settings.hpp"

#include "runtime/settings.hpp"

namespace game {

std::string GameSettings::SlotCaption(const std::string& slot) const {
    return store_.GetString(slot, kNewGame);
}
void GameSettings::SetSlotCaption(const std::string& slot, const std::string& caption) {
    store_.SetString(slot, caption);
}

bool GameSettings::HasSlotCaption(const std::string& slot) const {
    // Asks for the key itself, since SlotCaption returns kNewGame for an absent caption and cannot
    // tell the two apart.
    return store_.HasKey(slot);
}

std::string GameSettings::PrivateName(const std::string& slot) const {
    return store_.GetString(PrivateNameKey(slot), "");
}
void GameSettings::SetPrivateName(const std::string& slot, const std::string& name) {
    store_.SetString(PrivateNameKey(slot), name);
}

int GameSettings::TutorialTime(const std::string& slot) const {
    return store_.GetInt(TutorialTimeKey(slot), 0);
}
void GameSettings::SetTutorialTime(const std::string& slot, int value) {
    store_.SetInt(TutorialTimeKey(slot), value);
}

int GameSettings::GameEnded(const std::string& slot) const {
    return store_.GetInt(GameEndedKey(slot), 0);
}
void GameSettings::SetGameEnded(const std::string& slot, int value) {
    store_.SetInt(GameEndedKey(slot), value);
}

void GameSettings::DeleteAll() {
    store_.DeleteAll();
}

// For "Slot2" this deletes "GameEndedSlot2", "Slot2private" and "Slot2". The bare slot name is the
// caption's key, so SlotCaption then falls back to kNewGame.
void GameSettings::RemoveSlotKeys(const std::string& slot) {
    store_.DeleteKey(GameEndedKey(slot));
    store_.DeleteKey(PrivateNameKey(slot));
    store_.DeleteKey(slot);
}

int GameSettings::MuteMusic() const {
    return store_.GetInt("MuteMusic", 0);
}
void GameSettings::SetMuteMusic(int value) {
    store_.SetInt("MuteMusic", value);
}
int GameSettings::MuteSound() const {
    return store_.GetInt("MuteSound", 0);
}
void GameSettings::SetMuteSound(int value) {
    store_.SetInt("MuteSound", value);
}
int GameSettings::Laser() const {
    return store_.GetInt("Laser", 0);
}
void GameSettings::SetLaser(int value) {
    store_.SetInt("Laser", value);
}

// Shares its key with AimSensitivityShown and differs only in the default: with nothing stored
// this gives 13 and the other 0. After SetAimSensitivity(5) both give 5.
float GameSettings::AimSensitivityApplied() const {
    return store_.GetFloat("AimSensitivity", kAimSensitivityApplied);
}
float GameSettings::AimSensitivityShown() const {
    return store_.GetFloat("AimSensitivity", kAimSensitivityShown);
}
void GameSettings::SetAimSensitivity(float value) {
    store_.SetFloat("AimSensitivity", value);
}

int GameSettings::InvertControllers() const {
    return store_.GetInt("InvertControllers", 0);
}

std::string GameSettings::SelectedMode() const {
    return store_.GetString("selectedMode", kAimShoot);
}
void GameSettings::SetSelectedMode(const std::string& mode) {
    store_.SetString("selectedMode", mode);
}

int GameSettings::FirstTime() const {
    // Absent reads as 1, unlike the other integer options, so an empty store counts as a first
    // run.
    return store_.GetInt("FirstTime", 1);
}
void GameSettings::SetFirstTime(int value) {
    store_.SetInt("FirstTime", value);
}

} // namespace game
