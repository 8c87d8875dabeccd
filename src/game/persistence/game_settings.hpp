#pragma once
#include <string>

namespace rg {
class Settings;
}

namespace game {

// Every key the game keeps in the settings store, with its type and the value it reads as
// while absent. Per-slot keys take the slot name ("Slot1", "Slot2" or "Slot3").
class GameSettings {
public:
    static constexpr const char* kNewGame = "New Game";
    static constexpr const char* kAimShoot = "aimshoot";
    static constexpr const char* kUpDown = "updown";
    // "AimSensitivity" reads as this where the options are applied...
    static constexpr float kAimSensitivityApplied = 13;
    // ...and as this where the options screen shows it.
    static constexpr float kAimSensitivityShown = 0;

    explicit GameSettings(rg::Settings& store) : store_(store) {}

    static std::string PrivateNameKey(const std::string& slot) { return slot + "private"; }
    static std::string TutorialTimeKey(const std::string& slot) { return "TutorialTime:" + slot; }
    static std::string GameEndedKey(const std::string& slot) { return "GameEnded" + slot; }

    // The slot button's caption: the player's name, a line break and the last play date.
    std::string SlotCaption(const std::string& slot) const;
    void SetSlotCaption(const std::string& slot, const std::string& caption);
    // The slot has a caption: it was named and loaded, and not deleted since.
    bool HasSlotCaption(const std::string& slot) const;
    // The player's name for the slot; empty while none was entered.
    std::string PrivateName(const std::string& slot) const;
    void SetPrivateName(const std::string& slot, const std::string& name);
    // 1 from the slot's creation until its tutorial is won or skipped.
    int TutorialTime(const std::string& slot) const;
    void SetTutorialTime(const std::string& slot, int value);
    // 1 after the slot first wins the last level.
    int GameEnded(const std::string& slot) const;
    void SetGameEnded(const std::string& slot, int value);
    // Every key of the store, of every slot and every option.
    void DeleteAll();
    // Removes the caption, the name and the ending flag; "TutorialTime:" stays.
    void RemoveSlotKeys(const std::string& slot);

    int MuteMusic() const;
    void SetMuteMusic(int value);
    int MuteSound() const;
    void SetMuteSound(int value);
    int Laser() const;
    void SetLaser(int value);
    float AimSensitivityApplied() const;
    float AimSensitivityShown() const;
    void SetAimSensitivity(float value);
    // Read only: nothing in the game writes it.
    int InvertControllers() const;
    // kAimShoot or kUpDown.
    std::string SelectedMode() const;
    void SetSelectedMode(const std::string& mode);
    int FirstTime() const;
    void SetFirstTime(int value);

private:
    rg::Settings& store_;
};

} // namespace game
