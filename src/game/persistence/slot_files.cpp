#include "game/persistence/slot_files.hpp"

#include <system_error>

#include "game/persistence/slot_format.hpp"
#include "runtime/files.hpp"
#include "runtime/log.hpp"

namespace game {
namespace fs = std::filesystem;

namespace {
std::optional<Slot> ReadText(const fs::path& path, std::string& text, std::string* error) {
    if (!rg::ReadFile(path, text)) {
        if (error) *error = "cannot be read";
        return std::nullopt;
    }
    return SlotFromFileText(text, error);
}
} // namespace

SlotFiles::SlotFiles(rg::Logger& log, WriteFunction write) : log_(log), write_(std::move(write)) {
    if (!write_)
        write_ = [](const fs::path& p, std::string_view d, std::string* e) {
            return rg::WriteFileAtomic(p, d, e);
        };
}

fs::path SlotFiles::GoodCopyPath(const fs::path& path) {
    fs::path copy = path;
    copy += ".bak";
    return copy;
}

std::optional<Slot> SlotFiles::Read(const fs::path& path) const {
    if (!Present(path)) return std::nullopt;
    std::string text;
    return ReadText(path, text, nullptr);
}

bool SlotFiles::Write(const Slot& slot, const fs::path& path) const {
    std::string error;
    if (path.empty()) {
        log_.Error("Save slot not written: no slot file is chosen.");
        return false;
    }
    if (!write_(path, SlotToFileText(slot), &error)) {
        log_.Error("Save slot " + path.string() + " not written (" + error + "); the previous file is kept.");
        return false;
    }
    return true;
}

bool SlotFiles::Present(const fs::path& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

void SlotFiles::KeepGoodCopy(const fs::path& path) const {
    std::string text, copy;
    if (!rg::ReadFile(path, text)) return;
    fs::path copyPath = GoodCopyPath(path);
    if (rg::ReadFile(copyPath, copy) && copy == text) return;
    std::string error;
    if (!write_(copyPath, text, &error))
        log_.Warning("Last good copy " + copyPath.string() + " not refreshed (" + error + ").");
}

void SlotFiles::KeepDamagedAside(const fs::path& path) const {
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return;
    std::string why;
    std::string text;
    ReadText(path, text, &why);
    fs::path aside = rg::KeepAside(path, ".corrupt");
    if (aside.empty())
        log_.Error("Save slot " + path.string() + " is damaged (" + why + ") and could not be moved aside.");
    else
        log_.Error("Save slot " + path.string() + " is damaged (" + why + "); kept as " + aside.string() +
                   ".");
}

std::optional<Slot> SlotFiles::RestoreGoodCopy(const fs::path& path) const {
    if (!Present(path)) return std::nullopt;
    fs::path copyPath = GoodCopyPath(path);
    std::string text;
    std::optional<Slot> slot = Present(copyPath) ? ReadText(copyPath, text, nullptr) : std::nullopt;
    if (!slot) return std::nullopt;
    KeepDamagedAside(path);
    std::string error;
    if (!write_(path, text, &error)) {
        log_.Error("Save slot " + path.string() + " not restored from " + copyPath.string() + " (" + error +
                   ").");
        return std::nullopt;
    }
    log_.Warning("Save slot " + path.string() + " restored from its last good copy.");
    return slot;
}

bool SlotFiles::Remove(const fs::path& path) const {
    bool ok = true;
    for (const fs::path& p : {path, GoodCopyPath(path)}) {
        std::error_code ec;
        fs::remove(p, ec);
        if (ec) {
            log_.Error("Cannot delete " + p.string() + ": " + ec.message());
            ok = false;
        }
    }
    return ok;
}

} // namespace game
