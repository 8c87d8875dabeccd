/*
 * Sends each message to up to three places in turn: an in-memory list, stderr when the level is
 * high enough, and an open file. The searches and counts see only lines still held in memory.
 */
#include "runtime/log.hpp"

namespace rg {

Logger::Logger() = default;

Logger::~Logger() {
    if (file_) std::fclose(file_);
}

const char* Logger::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Logger::Write(LogLevel level, std::string_view text) {
    // Drops the older half at once, so the shifting is not repeated on each write: at a limit of
    // 100000, 50000 lines go.
    if (lines_.size() >= memoryLimit_) lines_.erase(lines_.begin(), lines_.begin() + lines_.size() / 2);
    lines_.push_back({level, std::string(text)});
    if (level >= echoLevel_)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    // Flushed per line, so that the text has left the process's buffer if it crashes.
    if (file_) {
        std::fprintf(file_, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
        std::fflush(file_);
    }
}

bool Logger::Contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

size_t Logger::CountAtLeast(LogLevel level) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.level >= level) ++n;
    return n;
}

// Mode "w" empties an existing file. On failure the previous file is already closed and Write
// skips the file.
bool Logger::OpenFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

} // namespace rg
