#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/difficulty.hpp"
#include "game/persistence/save_records.hpp"
#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class Settings;
}

namespace game {

class SlotFiles;
class Weapon;

// Owns the player's progress: the current save slot, the three slot files and their
// captions, the sound switches and the difficulty list. Lives in the start scene and
// survives every scene change.
class Database final : public rg::Component {
public:
    // The database of the run; null before the start scene made one.
    static Database* Instance() { return rg::CurrentInstance<Database>(); }
    // The sound switches read by every sound player (see UpdateVoice); per run.
    struct SoundSwitches {
        bool muteMusic = false;
        bool muteSound = false;
    };
    static bool& MuteMusic() { return rg::CurrentSession<SoundSwitches>().muteMusic; }
    static bool& MuteSound() { return rg::CurrentSession<SoundSwitches>().muteSound; }

    static constexpr float kAutosaveFirstWait = 5; // game seconds
    static constexpr float kAutosaveInterval = 10; // game seconds

    // Authored.
    std::vector<Difficulty> difficulties;

    Database();
    ~Database() override;

    void OnCreate() override;

    const std::string& PathS1() const { return paths_[0]; }
    const std::string& PathS2() const { return paths_[1]; }
    const std::string& PathS3() const { return paths_[2]; }
    // Empty until a slot is loaded.
    const std::string& CurrentPath() const { return currentPath_; }
    const std::string& CurrentSlotName() const { return currentSlotName_; }
    int CurrentSlotIndex() const { return currentSlotIndex_; }
    // The slot every other part reads and changes in memory; null until one is loaded.
    Slot* CurrentSlot() { return currentSlot_ ? &*currentSlot_ : nullptr; }
    const Slot* CurrentSlot() const { return currentSlot_ ? &*currentSlot_ : nullptr; }
    void SetCurrentSlot(Slot slot) { currentSlot_ = std::move(slot); }

    const std::string& Slot1LastPlayTime() const { return captions_[0]; }
    const std::string& Slot2LastPlayTime() const { return captions_[1]; }
    const std::string& Slot3LastPlayTime() const { return captions_[2]; }

    // Makes "Slot1", "Slot2" or "Slot3" current and loads it, creating it when needed.
    void LoadSlot(const std::string& slot);
    // The slot at `path`. With `create`, a missing or damaged file gives way to its last good
    // copy, or else to a fresh slot (what was there is kept aside). A slot that could not be
    // written back (a full disk) is still the one answered, and is saved when writing works.
    std::optional<Slot> LoadSlot(const std::string& path, bool create);
    bool SlotExists(const std::string& path) const;
    // Writes a fresh slot at `path` unless a valid one is there.
    void CreateSlot(const std::string& path);
    bool SaveSlot(const Slot& slot, const std::string& path);
    // Writes CurrentSlot to CurrentPath, but only over a valid slot (or in place of one that
    // was loaded but could not be written yet).
    void SaveAllCurrent();
    // Deletes a valid slot's file and its settings ("TutorialTime:" + slot stays).
    void DeleteSlot(const std::string& slot);
    // With a name stored for the slot: the caption becomes name, line break, today's date.
    void SaveLastTimeInfo(const std::string& slot);
    std::string GetPrivateNameOfSlot(const std::string& slot) const;

    static std::string EncryptDecrypt(const std::string& text);
    // The owned weapon whose record is `wp`, in CurrentSlot; null when none.
    WeaponData* GetWeaponData(const Weapon* wp);
    Difficulty GetCurrentDifficulty() const;
    // Reloads MuteMusic and MuteSound from the settings.
    static void UpdateVoice(rg::Settings& settings);

private:
    rg::Routine Autosave();
    // Index and path of a slot name; false for any other name.
    bool SlotByName(const std::string& slot, int& index, std::string& path) const;
    // `path` holds a valid slot, or is the slot in play that could not be written yet.
    bool HoldsSlot(const std::string& path) const;

    std::array<std::string, 3> paths_;
    std::array<std::string, 3> captions_;
    std::string currentPath_;
    std::string currentSlotName_;
    int currentSlotIndex_ = 0;
    std::optional<Slot> currentSlot_;
    // The slot loaded from its last good copy, or created, whose file could not be written.
    std::string unsavedPath_;
    std::unique_ptr<SlotFiles> files_;
};

} // namespace game
