/*
 * Keeps one save slot in memory and moves it to and from the three slot files. OnCreate comes
 * first: it makes files_ and the paths the other methods need, then starts autosaving and opens
 * the menu. Loading by name sets the current index, path and name before reading, because creating
 * and captioning a slot use them. Autosave and the quit hook both end in SaveAllCurrent, which
 * needs a valid file or a matching unsavedPath_ before it writes.
 */
#include "game/persistence/database.hpp"

#include <ctime>

#include "game/persistence/game_settings.hpp"
#include "game/persistence/save_scrambling.hpp"
#include "game/persistence/slot_files.hpp"
#include "game/store/catalogue.hpp"
#include "game/tutorial/tutorial.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(Database, "Database") {
    type.Field("difficulties", &Database::difficulties);
}

namespace {
constexpr const char* kSlotNames[3] = {"Slot1", "Slot2", "Slot3"};

// Today's local date as "dd/MM/yyyy".
std::string Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}
} // namespace

// Defined here, where SlotFiles is complete: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
Database::Database() = default;
Database::~Database() = default;

void Database::OnCreate() {
    rg::Runtime& runtime = GetRuntime();
    runtime.SetTargetFrameRate(60);
    runtime.SetScreenNeverSleeps(true);
    // A second database must return before it replaces the registered instance or starts an
    // autosave of its own.
    if (Instance() && Instance() != this) {
        runtime.Log().Error("more than 1 database available in game!");
        // Destroys and scene loads asked for while a scene is built wait until it is over.
        runtime.Destroy(&Object());
        return;
    }
    runtime.GetInstances().Set(this);
    runtime.DontDestroyOnLoad(&Object());
    files_ = std::make_unique<SlotFiles>(runtime.Log(), runtime.Files());
    GameSettings settings(runtime.GetSettings());
    for (int i = 0; i < 3; ++i) {
        paths_[size_t(i)] = (runtime.DataFolder() / (std::string(kSlotNames[i]) + ".json")).string();
        captions_[size_t(i)] = settings.SlotCaption(kSlotNames[i]);
    }
    currentPath_.clear();
    StartRoutine(Autosave());
    runtime.AddQuitHook(this, [](rg::Component& c) { static_cast<Database&>(c).SaveAllCurrent(); });
    UpdateVoice(runtime.GetSettings());
    runtime.LoadScene("Menu");
}

rg::Routine Database::Autosave() {
    // Saves fall at about 5, 15 and 25 game seconds and so on; the loop has no exit of its own.
    co_await rg::WaitSeconds(kAutosaveFirstWait);
    for (;;) {
        SaveAllCurrent();
        co_await rg::WaitSeconds(kAutosaveInterval);
    }
}

void Database::UpdateVoice(rg::Settings& settings) {
    GameSettings keys(settings);
    // Only a stored 1 mutes; an absent key reads as 0, which leaves the music and sounds on.
    MuteMusic() = keys.MuteMusic() == 1;
    MuteSound() = keys.MuteSound() == 1;
}

bool Database::SlotByName(const std::string& slot, int& index, std::string& path) const {
    for (int i = 0; i < 3; ++i)
        if (slot == kSlotNames[i]) {
            index = i;
            path = paths_[size_t(i)];
            return true;
        }
    return false;
}

void Database::LoadSlot(const std::string& slot) {
    SlotByName(slot, currentSlotIndex_, currentPath_);
    currentSlotName_ = slot;
    SaveLastTimeInfo(slot);
    if (std::optional<Slot> loaded = LoadSlot(currentPath_, true)) currentSlot_ = std::move(*loaded);
    // The saved weapons, abilities and bullet types are found again among the run's records.
    if (currentSlot_) RelinkSlot(GetRuntime(), *currentSlot_);
}

std::optional<Slot> Database::LoadSlot(const std::string& path, bool create) {
    // With `create`, a file that is no slot gives way to its last good copy before a fresh slot.
    if (std::optional<SlotFiles::Loaded> loaded = files_->Load(path, create)) {
        // The slot is usable but its file was not written. Remembering the path makes HoldsSlot
        // accept it, so later saves try again.
        if (!loaded->written)
            unsavedPath_ = path;
        else if (path == unsavedPath_)
            unsavedPath_.clear();
        return std::move(loaded->slot);
    }
    if (!create) return std::nullopt;
    CreateSlot(path);
    // CreateSlot left the fresh slot in currentSlot_; this returns a copy, which the overload
    // taking a slot name moves back in.
    return currentSlot_;
}

bool Database::SlotExists(const std::string& path) const {
    return files_->Read(path).has_value();
}

bool Database::HoldsSlot(const std::string& path) const {
    return !path.empty() && (path == unsavedPath_ || SlotExists(path));
}

void Database::CreateSlot(const std::string& path) {
    if (SlotExists(path)) return;
    // Must come before the write below, which would otherwise replace the unreadable file at this
    // path.
    files_->KeepDamagedAside(path);
    currentSlot_ = Slot();
    if (!SaveSlot(*currentSlot_, path)) unsavedPath_ = path;
    GameSettings(GetRuntime().GetSettings()).SetTutorialTime(currentSlotName_, 1);
    Tutorial::StartPhase() = TutorialPhase::None;
    SaveLastTimeInfo(currentSlotName_);
}

bool Database::SaveSlot(const Slot& slot, const std::string& path) {
    if (!files_->Write(slot, path)) return false;
    if (path == unsavedPath_) {
        GetRuntime().Log().Info("Save slot " + path + " written again.");
        unsavedPath_.clear();
    }
    return true;
}

void Database::SaveAllCurrent() {
    // After DeleteSlot the old progress is still in currentSlot_; the path test keeps an autosave
    // from bringing the deleted file back.
    if (!currentSlot_ || !HoldsSlot(currentPath_)) {
        GetRuntime().Log().Debug("Save slot: nothing written, no valid slot is current.");
        return;
    }
    // A slot that could not be written when it was loaded: what took its place is kept aside.
    if (currentPath_ == unsavedPath_ && !SlotExists(currentPath_) && !files_->KeepDamagedAside(currentPath_))
        return;
    if (SaveSlot(*currentSlot_, currentPath_)) GetRuntime().Log().Debug("Save slot: wrote " + currentPath_);
}

void Database::DeleteSlot(const std::string& slot) {
    int index = 0;
    std::string path;
    if (!SlotByName(slot, index, path) || !HoldsSlot(path)) return;
    // Otherwise HoldsSlot would still accept the path and the next autosave could recreate the
    // deleted slot.
    if (path == unsavedPath_) unsavedPath_.clear();
    GameSettings(GetRuntime().GetSettings()).RemoveSlotKeys(slot);
    captions_[size_t(index)] = GameSettings::kNewGame;
    files_->Remove(path);
}

void Database::SaveLastTimeInfo(const std::string& slot) {
    std::string name = GetPrivateNameOfSlot(slot);
    // An unnamed slot gets no caption key, so its button text stays at the kNewGame default.
    if (name.empty()) return;
    GameSettings settings(GetRuntime().GetSettings());
    settings.SetPrivateName(slot, name);
    settings.SetSlotCaption(slot, name + "\n" + Today());
    captions_[size_t(currentSlotIndex_)] = settings.SlotCaption(slot);
}

std::string Database::GetPrivateNameOfSlot(const std::string& slot) const {
    return GameSettings(GetRuntime().GetSettings()).PrivateName(slot);
}

std::string Database::EncryptDecrypt(const std::string& text) {
    // The game:: prefix is needed: the bare name would find this member first and call itself
    // without end.
    return game::EncryptDecrypt(text);
}

WeaponData* Database::GetWeaponData(const Weapon* wp) {
    if (!currentSlot_) return nullptr;
    // The result points into WeaponsOwned, so growing that vector or replacing the current slot
    // can leave it dangling.
    for (WeaponData& wd : currentSlot_->WeaponsOwned)
        if (wd.weapon == wp) return &wd;
    return nullptr;
}

Difficulty Database::GetCurrentDifficulty() const {
    int index = currentSlot_ ? currentSlot_->CurrentDifficultyIndex : 0;
    // The index is saved with the slot while the list is authored, so the two can disagree. With
    // three entries, index 3 fails 3 < 3, is logged, and yields Normal with multiplier 1.
    if (index >= 0 && size_t(index) < difficulties.size()) return difficulties[size_t(index)];
    GetRuntime().Log().Error("Difficulty " + std::to_string(index) + " is not in the database's list of " +
                             std::to_string(difficulties.size()) + "; playing at the normal difficulty.");
    return Difficulty();
}

} // namespace game
