#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/persistence/save_records.hpp"
#include "runtime/files.hpp"

namespace rg {
class Logger;
}

namespace game {

// Reads and writes the scrambled save files. Beside "SlotN.json" it keeps "SlotN.json.bak",
// the last copy that was read successfully, and moves whatever is at a slot's path but is no
// valid slot aside as "SlotN.json.corrupt" (".corrupt.1", ... for later ones) before anything
// replaces it. Nothing the player had is deleted except by Remove.
class SlotFiles {
public:
    // A real slot is a few kilobytes; a larger file is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // A slot that was read or restored, and whether its file now holds it.
    struct Loaded {
        Slot slot;
        // False when the last good copy could not be written back to the slot's path (a
        // full disk): the copy stays where it is and the slot waits to be saved.
        bool written = true;
        bool restored = false;
    };

    // `maxFileBytes` is the bound of a slot file and of its copy (tests use a small one).
    explicit SlotFiles(rg::Logger& log, const rg::FileSystem& files = rg::DiskFiles(),
                       std::uintmax_t maxFileBytes = kMaxFileBytes);

    static std::filesystem::path GoodCopyPath(const std::filesystem::path& path);

    // The slot at `path`, or none (with the reason in `error`) when the file is missing, not a
    // file, too large, unreadable or damaged.
    std::optional<Slot> Read(const std::filesystem::path& path, std::string* error = nullptr) const;
    // Serialises, scrambles and replaces the file; a failure is logged with its reason and
    // leaves the previous file as it was.
    bool Write(const Slot& slot, const std::filesystem::path& path) const;

    // The slot at `path`; a successful read also becomes the last good copy. When the file is
    // no valid slot and `restore` is set, the last good copy is restored (RestoreGoodCopy).
    // None when neither gives a slot.
    std::optional<Loaded> Load(const std::filesystem::path& path, bool restore) const;
    // After a successful read: the file becomes the last good copy (only if it is a slot). A
    // copy that is no slot is kept aside, not written over.
    void KeepGoodCopy(const std::filesystem::path& path) const;
    // Moves whatever is at `path` (a damaged file, a folder) out of the way, logged; true
    // when nothing is left there.
    bool KeepDamagedAside(const std::filesystem::path& path) const;
    // `path` holds no valid slot (missing or damaged) and a valid last good copy is beside
    // it: what is at `path` is kept aside and the copy put in its place (logged either way).
    // The copy answers even when it cannot be written back; the .bak then stays as it is.
    std::optional<Loaded> RestoreGoodCopy(const std::filesystem::path& path) const;
    // Deletes the slot file and its good copy; false (logged) when a file stays.
    bool Remove(const std::filesystem::path& path) const;

private:
    // The slot in `text` read from `path`; none with the reason.
    std::optional<Slot> ReadText(const std::filesystem::path& path, std::string& text,
                                 std::string* error) const;

    rg::Logger& log_;
    const rg::FileSystem& files_;
    std::uintmax_t maxFileBytes_;
};

} // namespace game
