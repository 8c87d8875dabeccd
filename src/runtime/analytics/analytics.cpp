/*
 * Keeps every custom event in memory and, while a path is set, appends it to that file as one JSON
 * line. The constructor picks the default path, and CustomEvent stamps, serialises and writes in a
 * single call, so no stream stays open between events.
 */
#include "runtime/analytics/analytics.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "runtime/runtime.hpp"

namespace rg {

namespace {
// UTC, to the millisecond: "2024-05-01T12:34:56.789Z".
std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const long millis = long(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}
} // namespace

// Without a data folder file_ stays empty, and events are held in memory only until SetFile gives
// a path.
Analytics::Analytics(Runtime& runtime) : runtime_(runtime) {
    if (!runtime.DataFolder().empty()) file_ = runtime.DataFolder() / kFileName;
}

bool Analytics::Contains(const std::string& name) const {
    return std::find(events_.begin(), events_.end(), name) != events_.end();
}

void Analytics::CustomEvent(const std::string& name) {
    events_.push_back(name);
    if (file_.empty()) return;
    // One whole line per event, appended, so a crash loses at most the line being written.
    const std::string line = nlohmann::json{{"event", name}, {"time", Timestamp()}}.dump() + "\n";
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << line << std::flush;
    // Checked after the flush, so a failed open and a failed write both end in this warning; the
    // event stays in events_ either way.
    if (!out) runtime_.Log().Warning("Analytics: cannot append to " + file_.string());
}

} // namespace rg
