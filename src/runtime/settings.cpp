/*
 * Keeps typed values in memory and mirrors them to a JSON file, where each value is wrapped in an
 * object naming its type, such as {"int": 5}. The constructor loads the file and checks each entry
 * on its own, so one bad value does not cost the others. Setters change the map and raise dirty_;
 * SaveWhenDue hands the writing to Save and spaces out attempts after failures. The logger and the
 * file system are held by reference and must outlive the store.
 */
#include "runtime/settings.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "runtime/log.hpp"

namespace rg {
using json = nlohmann::json;

Settings::Settings(Logger& log, std::filesystem::path file, const FileSystem& files)
    : log_(log), file_(std::move(file)), files_(files) {
    Load();
}

// out is written on success alone; on failure it keeps its value and why holds the reason.
bool Settings::ReadValue(const json& v, Value& out, std::string& why) {
    if (!v.is_object() || v.size() != 1) {
        why = "expected {\"int\": ...}, {\"float\": ...} or {\"string\": ...}";
        return false;
    }
    const auto it = v.begin();
    const std::string& type = it.key();
    const json& value = *it;
    if (type == "int") {
        if (!value.is_number_integer()) return why = "expected an integer", false;
        constexpr auto lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
        // Large positive numbers are held unsigned and could wrap as int64_t, so each kind is
        // compared in its own type: 3000000000 exceeds 2147483647 and is refused.
        const bool inRange = value.is_number_unsigned()
                                 ? value.get<uint64_t>() <= uint64_t(highest)
                                 : value.get<int64_t>() >= lowest && value.get<int64_t>() <= highest;
        if (!inRange) return why = value.dump() + " is out of the range of a 32-bit integer", false;
        out = int(value.get<int64_t>());
        return true;
    }
    if (type == "float") {
        if (!value.is_number()) return why = "expected a number", false;
        const double d = value.get<double>();
        // Checked before narrowing: 1e39 is finite as a double but beyond the largest float, about
        // 3.4e38. Whole numbers pass too, so {"float": 1} reads as 1.0.
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            return why = value.dump() + " is out of the range of a float", false;
        out = float(d);
        return true;
    }
    if (type == "string") {
        if (!value.is_string()) return why = "expected a string", false;
        out = value.get<std::string>();
        return true;
    }
    why = "unknown value type '" + type + "'";
    return false;
}

void Settings::Load() {
    // A missing file is a normal start with an empty store, not an error.
    if (file_.empty() || files_.KindOf(file_) == FileSystem::Kind::Nothing) return;
    std::string text, error;
    std::string problem;
    if (!files_.Read(file_, text, &error)) {
        problem = error;
    } else {
        // With exceptions turned off, malformed text comes back as a discarded value.
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
            problem = "is not a settings file";
        } else {
            for (auto& [key, v] : doc["values"].items()) {
                Value value;
                std::string why;
                if (ReadValue(v, value, why)) {
                    values_[key] = std::move(value);
                } else {
                    log_.Error("Settings file " + file_.string() + ": key '" + key + "' left out: " + why +
                               ".");
                    problem = "has values that cannot be used";
                }
            }
        }
    }
    if (!problem.empty()) {
        auto aside = files_.KeepAside(file_, ".corrupt");
        log_.Error("Settings file " + file_.string() + " " + problem + "; kept as " +
                   (aside.empty() ? std::string("(could not move it)") : aside.string()) +
                   ", the readable keys are kept.");
        // Marks the store for saving, so that a file with just the usable keys is written under
        // the usual name.
        dirty_ = true;
    }
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

// Types are not converted: a key set to 3 by SetInt gives the fallback here.
float Settings::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void Settings::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void Settings::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; the library would write null, which ReadValue refuses at the
    // next load.
    if (!std::isfinite(value)) {
        log_.Error("Settings key '" + key + "' not changed: " + std::to_string(value) +
                   " is not a number that can be saved.");
        return;
    }
    values_[key] = value;
    dirty_ = true;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

void Settings::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void Settings::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Settings::Save() {
    if (file_.empty()) {
        // Without a file the store lives in memory alone, so saving counts as done.
        dirty_ = false;
        return true;
    }
    json values = json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            values[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v))
            values[key] = {{"float", *f}};
        else
            values[key] = {{"string", std::get<std::string>(v)}};
    }
    json doc = {{"version", 1}, {"values", values}};
    // Text that is not UTF-8 (a name typed through a broken input method) is written with
    // replacement characters rather than stopping the write.
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
    std::string error;
    if (!files_.WriteAtomic(file_, text, &error)) {
        // lastError_ holds back a repeated message; dirty_ stays set, so SaveWhenDue tries again.
        if (error != lastError_) log_.Error("Settings not saved: " + error);
        lastError_ = error;
        return false;
    }
    if (!lastError_.empty()) log_.Info("Settings saved again after a failed write.");
    lastError_.clear();
    // Clears the delay as well, so the next change is written without waiting.
    retryWait_ = kFirstRetryWait;
    nextAttempt_ = 0;
    dirty_ = false;
    return true;
}

bool Settings::SaveWhenDue(double now) {
    if (!dirty_) return true;
    if (now < nextAttempt_) return false;
    if (Save()) return true;
    // A failure at 10 sets the next attempt to 11 and the wait to 2; another at 11 gives 13 and 4.
    // The waits run 1, 2, 4, 8, 16, 32, 60. A direct call of Save ignores the delay.
    nextAttempt_ = now + retryWait_;
    retryWait_ = std::min(retryWait_ * 2, kLongestRetryWait);
    return false;
}

} // namespace rg
