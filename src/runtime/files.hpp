#pragma once
#include <filesystem>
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

} // namespace rg
