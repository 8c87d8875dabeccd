#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "runtime/files.hpp"

namespace rg {

class Logger;

// The persistent key-value store of options and small per-slot facts.
// Each key holds one int (32 bits), float (finite) or string; reading a key as another type
// gives the default. Changes are written (atomically) when Save is called; the runtime saves
// at the end of every frame in which something changed (backing off while writes fail), and
// when it shuts down.
class Settings {
public:
    // After a failed write the next one waits this long (real seconds), doubling each time
    // up to the longest wait; a success starts again from the first.
    static constexpr double kFirstRetryWait = 1;
    static constexpr double kLongestRetryWait = 60;

    // Reads `file` when it exists. An unreadable file, or one with values that are not of
    // their type or out of its range, is logged (key by key) and kept aside as
    // "<file>.corrupt"; the store keeps the keys that read well.
    Settings(Logger& log, std::filesystem::path file, const FileSystem& files = DiskFiles());
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    // A value that is not finite cannot be written and read back: it is refused (logged).
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool Dirty() const { return dirty_; }
    // Writes the store now. A failure is logged once until its reason changes or a write
    // succeeds; the changes stay in memory (Dirty) for the next attempt.
    bool Save();
    // Saves when dirty, unless a failed write asked to wait until later. `now` is the run's
    // real time in seconds. True when nothing is left to write.
    bool SaveWhenDue(double now);
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    // Reads one key's value; false with the reason when it is not a value of its type.
    static bool ReadValue(const nlohmann::json& v, Value& out, std::string& why);

    Logger& log_;
    std::filesystem::path file_;
    const FileSystem& files_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    std::string lastError_; // of the last write, empty after a success
    double nextAttempt_ = 0;
    double retryWait_ = kFirstRetryWait;
};

} // namespace rg
