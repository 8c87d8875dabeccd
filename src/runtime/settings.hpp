#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace rg {

class Logger;

// The persistent key-value store of options and small per-slot facts.
// Each key holds one int, float or string; reading a key as another type gives the
// default. Changes are written (atomically) when Save is called; the runtime saves at
// the end of every frame in which something changed, and when it shuts down.
class Settings {
public:
    // Reads `file` when it exists. An unreadable file is logged, kept aside as
    // "<file>.corrupt" and the store starts empty.
    Settings(Logger& log, std::filesystem::path file);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool Dirty() const { return dirty_; }
    bool Save();
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    Logger& log_;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

} // namespace rg
