#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/save_records.hpp"

namespace rg {
class Logger;
}

namespace game {

// Reads and writes the scrambled save files. Beside "SlotN.json" it keeps "SlotN.json.bak",
// the last copy that loaded, and moves a damaged file aside as "SlotN.json.corrupt" before
// anything replaces it.
class SlotFiles {
public:
    // Replaces a file whole; false with the reason in `error` when it could not.
    using WriteFunction =
        std::function<bool(const std::filesystem::path&, std::string_view, std::string* error)>;

    // `write` defaults to rg::WriteFileAtomic (temporary file, flush, rename).
    explicit SlotFiles(rg::Logger& log, WriteFunction write = {});

    static std::filesystem::path GoodCopyPath(const std::filesystem::path& path);

    // The slot at `path`, or none when the file is missing, unreadable or damaged.
    std::optional<Slot> Read(const std::filesystem::path& path) const;
    // Serialises, scrambles and replaces the file; a failure is logged with its reason and
    // leaves the previous file as it was.
    bool Write(const Slot& slot, const std::filesystem::path& path) const;
    // A file is at `path` (readable or not).
    bool Present(const std::filesystem::path& path) const;

    // After a successful load: the file becomes the last good copy.
    void KeepGoodCopy(const std::filesystem::path& path) const;
    // Moves a file that is no valid slot out of the way (logged); nothing when there is none.
    void KeepDamagedAside(const std::filesystem::path& path) const;
    // A damaged file at `path` with a valid last good copy beside it: the damaged file is
    // kept aside and the copy put in its place. Answers the restored slot.
    std::optional<Slot> RestoreGoodCopy(const std::filesystem::path& path) const;
    // Deletes the slot file and its good copy; false (logged) when a file stays.
    bool Remove(const std::filesystem::path& path) const;

private:
    rg::Logger& log_;
    WriteFunction write_;
};

} // namespace game
