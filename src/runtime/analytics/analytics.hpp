#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/subsystem.hpp"

namespace rg {

class Runtime;

// Receives the game's custom analytics events (a name, no parameters). Every event is
// kept in memory (tests read them) and, when a file is set, appended to it as one JSON
// line {"event": name, "time": ISO-8601 UTC timestamp}. The desktop build sets
// "analytics.jsonl" in the data folder.
class Analytics final : public Subsystem {
public:
    explicit Analytics(Runtime& runtime);

    void CustomEvent(const std::string& name);
    const std::vector<std::string>& Events() const { return events_; }
    bool Contains(const std::string& name) const;
    // Appends events to `file` from now on; an empty path stops writing.
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }
    const std::filesystem::path& File() const { return file_; }

    static constexpr const char* kFileName = "analytics.jsonl";

private:
    Runtime& runtime_;
    std::vector<std::string> events_;
    std::filesystem::path file_;
};

} // namespace rg
