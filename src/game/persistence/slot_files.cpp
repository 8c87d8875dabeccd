/*
 * Turns slot paths into Slots and back, and keeps a spare copy that stands in for a damaged or
 * missing file. Slot reads share ReadText, so one rule decides what counts as a slot for the file
 * and for its copy alike. Load refreshes the copy after a good read and, if asked, falls back on
 * it after a bad one. Write does not touch the copy, which trails the slot until KeepGoodCopy runs
 * again.
 */
#include "game/persistence/slot_files.hpp"

#include "game/persistence/slot_format.hpp"
#include "runtime/log.hpp"

namespace game {
namespace fs = std::filesystem;

SlotFiles::SlotFiles(rg::Logger& log, const rg::FileSystem& files, std::uintmax_t maxFileBytes)
    : log_(log), files_(files), maxFileBytes_(maxFileBytes) {}

fs::path SlotFiles::GoodCopyPath(const fs::path& path) {
    fs::path copy = path;
    // Appends to the whole name: "Slot1.json" gives "Slot1.json.bak", where replace_extension
    // would give "Slot1.bak".
    copy += ".bak";
    return copy;
}

// Leaves the file's bytes, still scrambled, in `text`, so that callers can compare or copy them
// exactly without serialising the slot again.
std::optional<Slot> SlotFiles::ReadText(const fs::path& path, std::string& text, std::string* error) const {
    if (path.empty()) {
        if (error) *error = "no slot file is chosen";
        return std::nullopt;
    }
    if (!files_.Read(path, text, error, maxFileBytes_)) return std::nullopt;
    return SlotFromFileText(text, error);
}

std::optional<Slot> SlotFiles::Read(const fs::path& path, std::string* error) const {
    std::string text;
    return ReadText(path, text, error);
}

bool SlotFiles::Write(const Slot& slot, const fs::path& path) const {
    std::string error;
    if (path.empty()) {
        log_.Error("Save slot not written: no slot file is chosen.");
        return false;
    }
    if (!files_.WriteAtomic(path, SlotToFileText(slot), &error)) {
        log_.Error("Save slot " + path.string() + " not written (" + error + "); the previous file is kept.");
        return false;
    }
    return true;
}

std::optional<SlotFiles::Loaded> SlotFiles::Load(const fs::path& path, bool restore) const {
    if (std::optional<Slot> slot = Read(path)) {
        // KeepGoodCopy reads the file again for itself, since Read drops the text.
        KeepGoodCopy(path);
        return Loaded{std::move(*slot), true, false};
    }
    // Without `restore` a bad file stays where it is and the caller just gets none.
    return restore ? RestoreGoodCopy(path) : std::nullopt;
}

void SlotFiles::KeepGoodCopy(const fs::path& path) const {
    std::string text, copy;
    if (!ReadText(path, text, nullptr)) return; // only a slot that reads is a good copy
    fs::path copyPath = GoodCopyPath(path);
    // Equal bytes end here, so loading an unchanged slot rewrites nothing.
    if (files_.Read(copyPath, copy, nullptr, maxFileBytes_) && copy == text) return;
    // An older good copy gives way; one that is no slot (or a folder) is kept aside first.
    if (files_.KindOf(copyPath) != rg::FileSystem::Kind::Nothing && !ReadText(copyPath, copy, nullptr) &&
        !KeepDamagedAside(copyPath))
        return;
    std::string error;
    if (!files_.WriteAtomic(copyPath, text, &error))
        log_.Warning("Last good copy " + copyPath.string() + " not refreshed (" + error + ").");
}

bool SlotFiles::KeepDamagedAside(const fs::path& path) const {
    if (path.empty() || files_.KindOf(path) == rg::FileSystem::Kind::Nothing) return true;
    // Stays the reason for a folder, whose text is not read.
    std::string why = "not a file";
    std::string text;
    if (files_.KindOf(path) == rg::FileSystem::Kind::File) ReadText(path, text, &why);
    fs::path aside = files_.KeepAside(path, ".corrupt");
    if (aside.empty()) {
        log_.Error("Save slot " + path.string() + " is damaged (" + why + ") and could not be moved aside.");
        return false;
    }
    log_.Error("Save slot " + path.string() + " is damaged (" + why + "); kept as " + aside.string() + ".");
    return true;
}

std::optional<SlotFiles::Loaded> SlotFiles::RestoreGoodCopy(const fs::path& path) const {
    if (path.empty()) return std::nullopt;
    const fs::path copyPath = GoodCopyPath(path);
    std::string text, why;
    std::optional<Slot> slot = ReadText(copyPath, text, &why);
    if (!slot) {
        if (files_.KindOf(copyPath) != rg::FileSystem::Kind::Nothing) {
            log_.Error("Last good copy " + copyPath.string() + " is no slot either (" + why + ").");
            KeepDamagedAside(copyPath);
        }
        return std::nullopt;
    }
    Loaded loaded{std::move(*slot), false, true};
    // Warned about here because KeepDamagedAside returns at once, logging nothing, when the path
    // is vacant.
    const bool missing = files_.KindOf(path) == rg::FileSystem::Kind::Nothing;
    if (missing) log_.Warning("Save slot " + path.string() + " is missing; its last good copy is used.");
    // Reported when KeepDamagedAside fails: && then skips WriteAtomic, which would otherwise give
    // its own reason.
    std::string error = "what is there could not be moved aside";
    // The order matters: what is at the path must be aside before the write replaces it. `text`
    // holds the copy's own bytes, so the restored file matches the copy exactly.
    if (KeepDamagedAside(path) && files_.WriteAtomic(path, text, &error)) {
        loaded.written = true;
        log_.Warning("Save slot " + path.string() + " restored from its last good copy " + copyPath.string() +
                     ".");
    } else {
        log_.Error("Save slot " + path.string() + " not restored (" + error +
                   "); playing on with its last good copy " + copyPath.string() +
                   ", which stays as it is until the slot is saved.");
    }
    return loaded;
}

bool SlotFiles::Remove(const fs::path& path) const {
    bool ok = true;
    // The copy is tried even when the slot file could not be deleted; one failure is enough to
    // return false.
    for (const fs::path& p : {path, GoodCopyPath(path)}) {
        std::string error;
        if (!files_.Remove(p, &error)) {
            log_.Error("Cannot delete " + p.string() + ": " + error);
            ok = false;
        }
    }
    return ok;
}

} // namespace game
