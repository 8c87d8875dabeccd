#pragma once
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace rg {

// Replaces `path` whole: writes a temporary file beside it, flushes it to disk and
// renames it into place, so that a crash leaves either the old or the new content.
// On failure returns false with the reason in `error` and leaves `path` as it was.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);
bool ReadFile(const std::filesystem::path& path, std::string& out);
// Moves a bad file out of the way as "<name><suffix>" (then "<name><suffix>.1", ...);
// returns the new path, or an empty path when it could not be moved.
std::filesystem::path KeepAside(const std::filesystem::path& path, const std::string& suffix);

// The folder for saves and settings: $RIFTGUARD_DATA_DIR, else $XDG_DATA_HOME/riftguard,
// else ~/.local/share/riftguard.
std::filesystem::path DefaultDataFolder();

// The file operations that the player's files (save slots, settings) go through. This class
// is the disk; tests derive from it to play a full disk or a folder that refuses changes.
class FileSystem {
public:
    static constexpr std::uintmax_t kNoLimit = std::numeric_limits<std::uintmax_t>::max();
    enum class Kind { Nothing, File, Other };

    virtual ~FileSystem() = default;
    // As WriteFileAtomic.
    virtual bool WriteAtomic(const std::filesystem::path& path, std::string_view data,
                             std::string* error) const;
    // The whole of a regular file of at most `limit` bytes; false with the reason otherwise
    // (missing, not a file, unreadable, larger than the limit).
    virtual bool Read(const std::filesystem::path& path, std::string& out, std::string* error,
                      std::uintmax_t limit = kNoLimit) const;
    // As rg::KeepAside.
    virtual std::filesystem::path KeepAside(const std::filesystem::path& path,
                                            const std::string& suffix) const;
    // Deletes a file; a missing file is no failure.
    virtual bool Remove(const std::filesystem::path& path, std::string* error) const;
    // What is at `path` (a symbolic link counts as what it points to).
    virtual Kind KindOf(const std::filesystem::path& path) const;
};

// The disk, for code that is given no other file system.
const FileSystem& DiskFiles();

} // namespace rg
