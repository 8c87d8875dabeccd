#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace rg {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The run's logger. Every line is kept in memory (tests read them), echoed to
// stderr at or above the echo level, and appended to a file when one is set.
class Logger {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Write(LogLevel level, std::string_view text);
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    size_t CountAtLeast(LogLevel level) const;
    void Clear() { lines_.clear(); }

    void SetEchoLevel(LogLevel level) { echoLevel_ = level; }
    bool OpenFile(const std::string& path);
    // At most this many lines are kept in memory; older ones are dropped.
    void SetMemoryLimit(size_t lines) { memoryLimit_ = lines; }

    static const char* LevelName(LogLevel level);

private:
    std::vector<Line> lines_;
    LogLevel echoLevel_ = LogLevel::Warning;
    std::FILE* file_ = nullptr;
    size_t memoryLimit_ = 100000;
};

} // namespace rg
